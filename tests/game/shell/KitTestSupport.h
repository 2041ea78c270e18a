#pragma once
#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/DataManager.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/Random.h"
#include "engine/scene/TaskTickUpdate.h"
#include "engine/resources/ResourceImage.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceObject.h"
#include "engine/resources/ResourceSection.h"
#include "engine/scene/GameNode.h"
#include "game/app/GameTypes.h"
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/gui/LabelTestSupport.h"
#include "tests/engine/resources/ResourceTestSupport.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace KitTesting {

// A resource whose object is made in memory (the fonts of the tests).
class PreparedResource : public Qor2::ResourceObject {
public:
    explicit PreparedResource(const boost::shared_ptr<Qor2::BaseObject>& object)
        : Qor2::ResourceObject(std::string())
        , m_Object(object)
    {
    }

    bool Load() override
    {
        SetLoaded();
        return true;
    }
    boost::shared_ptr<Qor2::BaseObject> GetObject() override { return m_Object; }

private:
    boost::shared_ptr<Qor2::BaseObject> m_Object;
};

// The services the interface kit reaches through g_Application: a renderer
// of memory textures, the object factory with the engine's and the game's
// types, the global constants, a data manager and a resource manager.
class KitApplication : public Qor2::Application {
public:
    KitApplication()
        : Qor2::Application("properties/application.xml")
    {
        m_Renderer = boost::make_shared<GraphicsTesting::RecordingRenderer>();
        CreateObjectFactory();
        RegisterGameTypes(*m_ObjectFactory);
        m_BasicProperties = boost::make_shared<Qor2::BasicProperties>();
        for (const char* typeName : Qor2::BasicProperties::kTypeNames)
            m_ObjectFactory->RegisterFactory(typeName, m_BasicProperties);
        m_ObjectFactory->RegisterSharedFactory("Image", boost::make_shared<Qor2::ResourceImage::_Factory>(m_Renderer));
        CreateResourceManager();
        m_DataManager = boost::make_shared<Qor2::DataManager>(m_ObjectFactory);
    }

    GraphicsTesting::RecordingRenderer& GetRecordingRenderer()
    {
        return static_cast<GraphicsTesting::RecordingRenderer&>(*m_Renderer);
    }
};

// Opaque pixels of one colour.
inline std::vector<uint32_t> Solid(int width, int height, uint32_t argb)
{
    return std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), argb);
}

// The kit's pictures in a private data folder with their resource sections,
// the grid font as every font of the kit, the floater blueprints, a fixed
// seed, and a root node that the tests tick frame by frame.
class KitFixture : public ResourceTesting::DataFolderFixture {
protected:
    static constexpr int kCurtainWidth = 40;
    static constexpr int kCurtainHeight = 20;
    static constexpr int kTimeBarWidth = 100;
    // Enough frames to last a sparkle's flight.
    static constexpr int kSparkleFrames = 14;

    void SetUp() override
    {
        DataFolderFixture::SetUp();
        Qor2::SetRandomSeed(2024, 7);
        WriteRgba("curtain.png", kCurtainWidth, kCurtainHeight, Solid(kCurtainWidth, kCurtainHeight, 0xFF8040C0));
        WriteRgba("time_bar.png", kTimeBarWidth, 30, Solid(kTimeBarWidth, 30, 0xFF40C040));
        WriteRgba("bar.png", 40, 20, Solid(40, 20, 0xFFC04040));
        WriteRgba("cursor.png", 8, 6, Solid(8, 6, 0xFF4040C0));
        WriteRgba("sparkle.png", 8 * kSparkleFrames, 8, Solid(8 * kSparkleFrames, 8, 0xFFFFFFC0));
        WriteRgba("heart.png", 16, 14, Solid(16, 14, 0xFFE03050));
        // Opaque on the left half, transparent on the right.
        std::vector<uint32_t> half;
        for (int i = 0; i < 20 * 10; ++i)
            half.push_back(i % 20 < 10 ? 0xFF20A0E0u : 0x0020A0E0u);
        WriteRgba("half.png", 20, 10, half);
        // A ring picture of distinct pixels and a grey mask whose level at
        // (x, y) is x + 16 y, and a mask too small for it.
        WriteRgba("ring.png", 16, 16, ResourceTesting::DistinctPixels(16, 16));
        WritePng("ring_mask.png", ResourceTesting::CountingGreyPicture(16, 16));
        WritePng("small_mask.png", ResourceTesting::CountingGreyPicture(8, 8));
        WriteText("resources.xml",
            "<root><Vector id=\"Sections\">"
            "<Section name=\"default\">"
            "<Image id=\"SPARKLE_MEDIUM\" file=\"sparkle.png\" columncount=\"14\" padding=\"false\"/>"
            "</Section>"
            "<Section name=\"ingame\">"
            "<Image id=\"INGAME_BIG_HEART\" file=\"heart.png\" padding=\"false\"/>"
            "<Image id=\"BAR\" file=\"bar.png\" padding=\"false\"/>"
            "<Image id=\"CURSOR\" file=\"cursor.png\" padding=\"false\"/>"
            "<Image id=\"HALF_OPAQUE\" file=\"half.png\" padding=\"false\"/>"
            "</Section>"
            "<Section name=\"scenegame\">"
            "<Image id=\"GUI_CURTAIN\" file=\"curtain.png\" padding=\"false\"/>"
            "<Image id=\"GUI_TIME_BAR\" file=\"time_bar.png\" padding=\"false\"/>"
            "<Image id=\"RING\" file=\"ring.png\" padding=\"false\"/>"
            "<Image id=\"HEART_AS_RING\" file=\"heart.png\" padding=\"false\"/>"
            "<Mask id=\"RING_MASK\" alphamask=\"ring_mask.png\"/>"
            "<Mask id=\"SMALL_MASK\" alphamask=\"small_mask.png\"/>"
            "<Mask id=\"RING_BITS\" bitmask=\"ring_mask.png\"/>"
            "</Section>"
            "</Vector></root>");
        WriteText("definitions.xml",
            "<Definitions><Node id=\"blueprints\">"
            "<Label id=\"LABEL_FLOATER_NORMAL\"/>"
            "<LabelLetters id=\"LABEL_FLOATER_SPRITELABEL\"/>"
            "<Sprite id=\"NOT_A_LABEL\"/>"
            "</Node></Definitions>");

        m_Application = boost::make_shared<KitApplication>();
        g_Application = m_Application;
        m_Application->GetResourceManager()->AddDescriptionFile("resources.xml");
        m_Application->GetResourceManager()->LoadDescriptions();
        const auto font = LabelTesting::MakeGridFont();
        AddPrepared("INGAME_FONT_FLOATER", "ingame", font);
        AddPrepared("INGAME_FONT_GUIBAR", "scenegame", font);
        m_Application->GetDataManager()->AddFileName("definitions.xml");
        m_Application->GetDataManager()->Reload();
    }

    void TearDown() override
    {
        root = nullptr;
        m_Application->Shutdown();
        g_Application.reset();
        m_Application.reset();
        g_Random.reset();
        DataFolderFixture::TearDown();
    }

    void WriteText(const std::string& path, const std::string& text)
    {
        TestSupport::WriteTextFile(m_Folder + "/" + path, text);
    }

    void AddPrepared(
        const std::string& name, const std::string& section, const boost::shared_ptr<Qor2::BaseObject>& object)
    {
        const auto found = m_Application->GetResourceManager()->GetSection(section);
        ASSERT_TRUE(found) << section;
        found->AddResource(name, boost::make_shared<PreparedResource>(object));
    }

    void SetConstant(const std::string& name, const std::string& type, const std::string& text)
    {
        m_Application->GetBasicProperties()->Store(boost::make_shared<Qor2::PropertyValue>(name, type, text));
    }

    // Frames of the node tree's update under the root, each of ms.
    void Run(int32_t frames, int32_t ms = 1)
    {
        for (int32_t i = 0; i < frames; ++i)
            Qor2::TaskTickUpdate::UpdateTree(root.Get(), ms);
    }

    // Frames of 1 ms until the test holds, at most limit; the frames run.
    template <class Test> int32_t RunUntil(Test test, int32_t limit)
    {
        for (int32_t frame = 0; frame < limit; ++frame) {
            if (test())
                return frame;
            Run(1);
        }
        return limit;
    }

    boost::shared_ptr<KitApplication> m_Application;
    Qor2::SmartPtr<Qor2::GameNode> root = new Qor2::GameNode("root");
};

} // namespace KitTesting
