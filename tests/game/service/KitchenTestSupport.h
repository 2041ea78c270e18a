#pragma once
#include "tests/game/world/SpriteKitTestSupport.h"

#include "engine/core/BasicProperties.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyTree.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/TaskTickUpdate.h"
#include "game/service/Appliance.h"
#include "game/service/Product.h"
#include "game/service/ProductManager.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Grid.h"
#include "game/world/HLObject.h"
#include "game/service/ObjectManager.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>

#include <string>

namespace KitchenTesting {

// The sprite kit's application with an animation tree under its scenes, as
// the game's has.
class KitchenApplication : public SpriteKitTesting::SpriteKitApplication {
public:
    KitchenApplication()
    {
        m_AnimTree = new Qor2::AnimTree(nullptr);
        m_SceneManager = boost::make_shared<Qor2::SceneManager>(nullptr, m_AnimTree.Get());
    }

    // One frame of the animation tree, its purge included.
    void Animate(int32_t ms)
    {
        m_AnimTree->Update(m_AnimTree.Get(), ms);
        m_AnimTree->Purge(m_AnimTree.Get());
    }
};

// The kitchen of restaurant 0 in a private data folder: a grid, an upgrade
// manager, a scheduler, an object manager and a product manager with the
// cookbook "cookbook0" as the test defines it. The pictures:
// - "restaurant_0": PROD_BUT_COFFEE (4 frames of 16 x 16), PROD_BUT_CAKE,
//   PROD_BUT_MEAT, PROD_BUT_MEAT_READY, PROD_BUT_INVISIBLE (16 x 16) and
//   BOARD (64 x 32); PROD_ICON_COFFEE, PROD_ICON_BREAD, PROD_ICON_CHEESE and
//   PROD_ICON_BREAD_CHEESE (8 x 8);
// - "ingame": INGAME_JAR_NUMBERS (10 frames of 8 x 8), TIMER_CIRCLE (24 x 24),
//   TIMER_CIRCLE_HANDLE (4 x 12), TIMER_BAR (104 x 8), TIMER_BAR_HANDLE
//   (4 x 8), INGAME_WORKERTRAY_LEFT, _CENTER and _RIGHT (12, 44 and 12 wide,
//   48 high, each of its own colour), INGAME_WORKERTRAY_CROSS (4 frames of
//   8 x 8), INGAME_APP_COMPOUND_MERGE_SIGN (40 x 60), _SIGN_SMALL (30 x 50)
//   and INGAME_APP_COMPOUND_MERGE_PLUS (8 x 8).
class KitchenFixture : public ResourceTesting::DataFolderFixture {
protected:
    static constexpr uint32_t kTrayLeftColour = 0xFF102030;
    static constexpr uint32_t kTrayCentreColour = 0xFF405060;
    static constexpr uint32_t kTrayRightColour = 0xFF708090;

    void SetUp() override
    {
        DataFolderFixture::SetUp();
        WritePictures();
        application = boost::make_shared<KitchenApplication>();
        g_Application = application;
        application->GetResourceManager()->AddDescriptionFile("resources.xml");
        application->GetResourceManager()->LoadDescriptions();
        scene = day.EnterScene(application->GetSceneManager());
        NewDay();
    }

    void TearDown() override
    {
        world = nullptr;
        scene = nullptr;
        day.Release();
        application->Shutdown();
        g_Application.reset();
        application.reset();
        DataFolderFixture::TearDown();
    }

    // The managers of a new day, with the cookbook of the definitions.
    void NewDay()
    {
        world = new Qor2::GameNode();
        ObjectManager::ReleaseInstance();
        ProductManager::ReleaseInstance();
        Grid::SetInstance(new Grid());
        NewUpgradeManager();
        B2TaskManager::SetInstance(new B2TaskManager());
        ProductManager::SetInstance(new ProductManager());
        g_ProductManager->LoadCookbook("cookbook0");
        ObjectManager::SetInstance(new ObjectManager());
    }

    // Global constants from XML: each element under the root.
    void Define(const std::string& xml)
    {
        Qor2::PropertyStore store;
        ASSERT_TRUE(store.ParseText("<root>" + xml + "</root>")) << xml;
        for (const auto& child : store.GetIndexedChildren())
            application->GetBasicProperties()->Store(child);
    }

    // A description node from XML (its id is the node's name).
    static boost::shared_ptr<Qor2::PropertyNode> Description(const std::string& xml)
    {
        Qor2::PropertyStore store;
        store.ParseText("<root>" + xml + "</root>");
        return store.GetIndexedChildren().empty() ? nullptr
                                                  : store.GetIndexedChildren().front()->SharedFromThisAsNode();
    }

    // An appliance showing BOARD, with the description read, in the world.
    Appliance* MakeAppliance(const std::string& descriptionXml)
    {
        auto node = boost::make_shared<Qor2::PropertyNode>("b2object", "Appliance");
        node->AddValue(new Qor2::PropertyValue("image", "BOARD", true));
        auto* appliance = new Appliance(node);
        Qor2::GameNode::SetParent(appliance, world.Get());
        appliance->OnCreate();
        if (const auto description = Description(descriptionXml))
            appliance->ReadProperties(*description);
        return appliance;
    }

    boost::shared_ptr<Qor2::Image> Picture(const std::string& name, const std::string& section)
    {
        return application->GetResourceManager()->GetImage(name, section);
    }

    // The product lights up as new: a blinking additive copy of it.
    static bool IsBlinkingAsNew(const Qor2::GameNode& product)
    {
        const auto* first = dynamic_cast<const Qor2::Sprite*>(product.GetFirstChild());
        return first && !dynamic_cast<const HLObject*>(first) && first->GetBlendMode() == Qor2::BLEND_MODE_ADDITIVE;
    }

    boost::shared_ptr<KitchenApplication> application;
    TestSupport::PlayingDay day;
    SceneGameCareer* scene = nullptr;
    Qor2::SmartPtr<Qor2::GameNode> world;

private:
    void WritePictures()
    {
        std::string sections;
        std::string images;
        const auto image = [&](const char* id, int width, int height, int frames, uint32_t colour = 0xFF808080) {
            const std::string file = std::string(id) + ".png";
            WriteRgba(file, width * frames, height, KitTesting::Solid(width * frames, height, colour));
            images += std::string("<Image id=\"") + id + "\" file=\"" + file + "\" columncount=\""
                + std::to_string(frames) + "\" padding=\"false\"/>";
        };
        const auto section = [&](const char* name) {
            sections += std::string("<Section name=\"") + name + "\">" + images + "</Section>";
            images.clear();
        };
        image("PROD_BUT_COFFEE", 16, 16, 4);
        for (const char* name : { "PROD_BUT_CAKE", "PROD_BUT_MEAT", "PROD_BUT_MEAT_READY", "PROD_BUT_INVISIBLE" })
            image(name, 16, 16, 1);
        image("BOARD", 64, 32, 1);
        image("PROD_ICON_COFFEE", 8, 8, 1);
        image("PROD_ICON_BREAD", 8, 8, 1);
        image("PROD_ICON_BREAD_CHEESE", 8, 8, 1);
        image("PROD_ICON_CHEESE", 8, 8, 1);
        section("restaurant_0");
        image("INGAME_JAR_NUMBERS", 8, 8, 10);
        image("TIMER_CIRCLE", 24, 24, 1);
        image("TIMER_CIRCLE_HANDLE", 4, 12, 1);
        image("TIMER_BAR", 104, 8, 1);
        image("TIMER_BAR_HANDLE", 4, 8, 1);
        image("INGAME_WORKERTRAY_LEFT", 12, 48, 1, kTrayLeftColour);
        image("INGAME_WORKERTRAY_CENTER", 44, 48, 1, kTrayCentreColour);
        image("INGAME_WORKERTRAY_RIGHT", 12, 48, 1, kTrayRightColour);
        image("INGAME_WORKERTRAY_CROSS", 8, 8, 4);
        image("INGAME_APP_COMPOUND_MERGE_SIGN", 40, 60, 1);
        image("INGAME_APP_COMPOUND_MERGE_SIGN_SMALL", 30, 50, 1);
        image("INGAME_APP_COMPOUND_MERGE_PLUS", 8, 8, 1);
        section("ingame");
        TestSupport::WriteTextFile(
            m_Folder + "/resources.xml", "<root><Vector id=\"Sections\">" + sections + "</Vector></root>");
    }
};

// The kitchen in a running day: OpenDay hangs a level into the career scene
// (its layers, tray and icon manager) and puts the kitchen's managers over
// the level's.
class KitchenDayFixture : public KitchenFixture {
protected:
    void TearDown() override
    {
        scene->SetLevel(nullptr);
        level = nullptr;
        KitchenFixture::TearDown();
    }

    void OpenDay()
    {
        level = day.MakeLevel();
        NewDay();
    }

    // Frames of the level's overlay and screen layers and of the animation
    // tree.
    void Run(int32_t ms)
    {
        for (int32_t t = 0; t < ms; t += 16) {
            Qor2::TaskTickUpdate::UpdateTree(level->GetLayer(GAMELAYER_OVERLAY), 16);
            Qor2::TaskTickUpdate::UpdateTree(level->GetLayer(GAMELAYER_SCREEN), 16);
            application->Animate(16);
        }
    }

    Qor2::SmartPtr<Level> level;
};

} // namespace KitchenTesting
