/*
 * Builds the splash screen's tagline from the repository's own property files and checks how it is
 * laid out. The fixture starts an application over a recording renderer and loads the general
 * definitions and the start-up scenes into two separate stores. The test finds the component in
 * the scenes, copies its text from the definitions into the application's global properties, and
 * lets the object factory turn the component into a label. The application pointer and the current
 * folder are global state, so the fixture clears the one and restores the other afterwards.
 */
#include "engine/core/Application.h"
#include "engine/core/ArchiveMode.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyStore.h"
#include "engine/gui/Label.h"
#include "engine/resources/ResourceFont.h"
#include "engine/resources/ResourceManager.h"
#include "platform/FileSystem.h"
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// An application over the repository's data folder whose renderer makes
// memory textures, with the object factory, the global constants and the
// resource manager of the sample descriptions.
class SampleDataApplication : public Qor2::Application {
public:
    SampleDataApplication()
        : Qor2::Application("properties/application.xml")
    {
        // Assigned during construction, so that a renderer is in place before SetUp hands it to
        // the font factory.
        m_Renderer = boost::make_shared<GraphicsTesting::RecordingRenderer>();
    }
};

class LabelSampleData : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        // The folder has to change first: the application is constructed with a path relative to
        // it, and the LoadFile calls below use relative paths too.
        ASSERT_TRUE(Qor2::Platform::SetCurrentFolder(TestSupport::SourceFolder() + "/data"));
        g_Application = boost::make_shared<SampleDataApplication>();
        g_Application->CreateObjectFactory();
        g_Application->GetObjectFactory()->RegisterSharedFactory(
            "Font", boost::make_shared<Qor2::ResourceFont::_Factory>(g_Application->GetRenderer()));
        // Running this command gives the application the basic properties in which the test later
        // stores its text.
        auto command = boost::make_shared<Qor2::PropertyNode>("", "Command");
        command->AddValue(new Qor2::PropertyValue("name", "basicproperties", true));
        g_Application->ExecuteCommand(command);
        g_Application->CreateResourceManager();
        ResourceTesting::AddSampleDescriptions(*g_Application->GetResourceManager());
        g_Application->GetResourceManager()->LoadDescriptions();
        ASSERT_TRUE(m_Definitions.LoadFile("properties/gamedata.xml", Qor2::ARCHIVE_FILE));
        // The start-up scenes have their own definition file.
        ASSERT_TRUE(m_StartupScenes.LoadFile("properties/startup.xml", Qor2::ARCHIVE_FILE));
    }

    void TearDown() override
    {
        // Shutdown runs while g_Application still points to the application. The folder goes back
        // last, so the next test starts where this one did.
        g_Application->Shutdown();
        g_Application.reset();
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
    }

    // A component of a scene definition by its name.
    boost::shared_ptr<Qor2::PropertyNode> SceneComponent(const std::string& scene, const std::string& name)
    {
        // Each step yields null when the one before found nothing, so an absent scene or component
        // list ends in the nullptr below. Of several components with the same name the first is
        // returned.
        const auto scenes = m_StartupScenes.GetPropertyNode("scenes");
        const auto definition = scenes ? scenes->GetPropertyNode(scene) : nullptr;
        const auto components = definition ? definition->GetPropertyVector("scenecomponents") : nullptr;
        for (int32_t i = 0; components && i < components->GetCount(); ++i) {
            const auto component = components->GetItemNode(i);
            if (component && component->GetPropertyString("name") == name)
                return component;
        }
        return nullptr;
    }

    Qor2::PropertyStore m_Definitions;
    Qor2::PropertyStore m_StartupScenes;
    std::string m_StartFolder;
};

TEST_F(LabelSampleData, TheSplashTaglineShowsTwoCentredLinesInTheSampleFont)
{
    const auto definition = SceneComponent("SCENE_SPLASH", "SPLASH_TAGLINE");
    ASSERT_TRUE(definition);
    // Stored before Create, because the label gets its text while it is built and is expected to
    // have two lines straight afterwards.
    g_Application->GetBasicProperties()->Store(boost::make_shared<Qor2::PropertyValue>(
        "TEXT_SPLASH_TAGLINE", "String", m_Definitions.GetPropertyString("TEXT_SPLASH_TAGLINE")));
    Qor2::SmartPtr<Qor2::Label> label
        = dynamic_cast<Qor2::Label*>(g_Application->GetObjectFactory()->Create(definition));
    ASSERT_TRUE(label.Get());
    ASSERT_TRUE(label->GetFont()) << "FONT_UI from the section \"preloading\"";
    EXPECT_EQ(label->GetFont()->GetLayerCount(), 2);
    const auto& lines = label->GetLines().lines;
    ASSERT_EQ(lines.Size(), 2);
    for (const Qor2::FontLine& line : lines) {
        EXPECT_FLOAT_EQ(line.position.x, std::floor((label->GetTextWidth() - line.width) * 0.5f))
            << "centred on the widest line: " << line.text.GetString();
    }
    // With equal widths both expected positions would be 0, and lines aligned to the left would
    // pass the loop as well.
    EXPECT_NE(lines[0].width, lines[1].width);
    EXPECT_EQ(label->GetLines().layerColors.Size(), 2);
    EXPECT_LE(label->GetWidth(), 800.0f) << "fits the window";
    EXPECT_EQ(label->GetTextOffset(), Qor2::Point_t<float>(0.0f, 0.0f)) << "anchored at its centre";
}

} // namespace
