#pragma once
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"
#include "tests/support/HeadlessWindow.h"

#include "engine/core/Application.h"
#include "engine/core/DataManager.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/GameWindow.h"
#include "engine/gui/Dialog.h"
#include "engine/core/GuiMethod.h"
#include "engine/resources/ResourceFont.h"
#include "engine/resources/ResourceImage.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Sprite.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace DialogTesting {

// A component that reports through a callback holder, as buttons do: Fire
// calls its function with itself as the argument.
class Widget : public Qor2::Sprite, public Qor2::iGuiMethod {
public:
    explicit Widget(const boost::shared_ptr<Qor2::PropertyNode>& node)
        : Qor2::Sprite(node)
    {
    }
    void Fire() { InvokeIfSet(static_cast<Qor2::GameNode*>(this)); }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override { return new Widget(node); }
    };
};

// A dialog that writes down the commands it receives and who sent them.
class RecordingDialog : public Qor2::Dialog {
public:
    explicit RecordingDialog(const boost::shared_ptr<Qor2::PropertyNode>& node)
        : Qor2::Dialog(node, boost::weak_ptr<Qor2::SceneManager>())
    {
    }
    void OnCommand(const std::string& command, const boost::shared_ptr<Qor2::PropertyNode>&) override
    {
        commands.push_back(command);
        sources.push_back(GetCommandSource());
    }
    std::vector<std::string> commands;
    std::vector<Qor2::GameNode*> sources;
};

// The parts of the application a dialog reaches: object factory, resource
// manager with picture files, renderer and game window.
class DialogApplication : public Qor2::Application {
public:
    DialogApplication()
        : Qor2::Application("properties/application.xml")
    {
        renderer = boost::make_shared<GraphicsTesting::RecordingRenderer>();
        m_Renderer = renderer;
        m_GameWindow = boost::make_shared<TestSupport::HeadlessWindow>(800, 600);
        CreateObjectFactory();
        m_ObjectFactory->RegisterSharedFactory(
            "Image", boost::make_shared<Qor2::ResourceImage::_Factory>(boost::weak_ptr<Qor2::Renderer>(m_Renderer)));
        m_ObjectFactory->RegisterSharedFactory(
            "Font", boost::make_shared<Qor2::ResourceFont::_Factory>(boost::weak_ptr<Qor2::Renderer>(m_Renderer)));
        m_ObjectFactory->RegisterFactory(
            "Dialog", boost::make_shared<Qor2::Dialog::_Factory>(boost::weak_ptr<Qor2::SceneManager>()));
        m_ObjectFactory->RegisterFactory("Widget", boost::make_shared<Widget::_Factory>());
        CreateDataManager();
        CreateResourceManager();
    }

    boost::shared_ptr<GraphicsTesting::RecordingRenderer> renderer;
};

// A nine-piece frame in the private data folder, section "frame": corners
// 16 x 16, edges 10 long and 16 thick, a 10 x 10 centre tile; each piece has
// its own colour (kPieceColors) so a painted picture shows which went where.
class DialogFixture : public ResourceTesting::ApplicationFixture<DialogApplication> {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        std::string images;
        for (int i = 0; i < 9; ++i) {
            const int width = (i % 3 == 1) ? 10 : 16;
            const int height = (i / 3 == 1) ? 10 : 16;
            const std::string name = "piece" + std::to_string(i);
            WriteRgba("frame/" + name + ".png", width, height,
                std::vector<uint32_t>(static_cast<size_t>(width * height), kPieceColors[i]));
            images += "<Image id=\"" + name + "\" file=\"frame/" + name + ".png\" padding=\"false\"/>";
        }
        TestSupport::WriteTextFile(m_Folder + "/resources.xml",
            "<root><Vector id=\"Sections\"><Section name=\"frame\">" + images + "</Section></Vector></root>");
        StartApplication();
    }

    // A painter definition over the frame's pieces (the first `count`).
    static boost::shared_ptr<Qor2::PropertyNode> PainterDefinition(
        const std::vector<std::pair<std::string, std::string>>& keys, int count = 9)
    {
        auto node = SceneTesting::MakeDefinition("DialogPainter", keys);
        node->SetName("painter");
        node->AddValue(new Qor2::PropertyValue("section", "frame", true));
        const auto images = node->AddVector("images");
        for (int i = 0; i < count; ++i)
            images->AddValue(new Qor2::PropertyValue("", "piece" + std::to_string(i), true));
        return node;
    }

    static constexpr uint32_t kPieceColors[9] = { 0xFF110000, 0xFF220000, 0xFF330000, 0xFF440000, 0xFF550000,
        0xFF660000, 0xFF770000, 0xFF880000, 0xFF990000 };
};

} // namespace DialogTesting
