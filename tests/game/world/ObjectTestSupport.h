#pragma once
#include "tests/game/world/SpriteKitTestSupport.h"

#include "engine/core/BasicProperties.h"
#include "engine/core/PropertyTree.h"
#include "game/world/B2Object.h"
#include "game/world/Grid.h"
#include "game/service/ObjectManager.h"
#include "game/service/QueueManager.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace ObjectTesting {

// The pictures of restaurant 0 in a private data folder, a grid, an object
// manager and an upgrade manager whose six upgrades list, in order,
// "DECO_UNLOCK", "ANIM", "UNDER_WATER_MODE", "PLAIN", "COUNTER" and "DECO";
// presets are written by the test under "presets/". The pictures: COUNTER
// (390 x 40) and COUNTER_BAG (10 x 12); DECO, PLAIN, DECO_UNLOCK,
// DECO_LK_STAR, DECO_LK_NONE, UNDER_WATER_MODE and its "_UPGRADE" (8 x 8);
// ANIM (2 frames of 8 x 8) and ANIM_UPGRADE (3 frames); TABLE (64 x 32),
// its chairs TABLE_CHAIR_LEFT and TABLE_CHAIR_RIGHT (8 x 16) and TABLE_RUG
// (64 x 24). Section "ingame": the two-frame plates INGAME_OBJECT_PLATE_LEFT
// and INGAME_OBJECT_PLATE_RIGHT (6 x 4) and INGAME_EMPTY_PLATES_SIGN (12 x 12).
class ObjectFixture : public ResourceTesting::DataFolderFixture {
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        WritePictures();
        application = boost::make_shared<SpriteKitTesting::SpriteKitApplication>();
        g_Application = application;
        application->GetResourceManager()->AddDescriptionFile("resources.xml");
        application->GetResourceManager()->LoadDescriptions();
        scene = day.EnterScene(application->GetSceneManager());
        NewDay();
    }

    void TearDown() override
    {
        objectLayer = nullptr;
        scene = nullptr;
        day.Release();
        application->Shutdown();
        g_Application.reset();
        application.reset();
        DataFolderFixture::TearDown();
    }

    // A fresh grid, object manager, upgrade manager and object layer, as a
    // new day has them; the player's purchases stay.
    void NewDay()
    {
        objectLayer = new Qor2::GameNode();
        ObjectManager::ReleaseInstance();
        Grid::SetInstance(new Grid());
        NewUpgradeManager()->Load(*UpgradeDescription());
        ObjectManager::SetInstance(new ObjectManager());
    }

    // Upgrade i of restaurant 0: bought, and whether it was already revealed.
    static void Buy(int32_t upgrade, bool seen)
    {
        PlayerUpgrade& record = GetCurrentPlayer()->m_Upgrades[0][static_cast<size_t>(upgrade)];
        record.unlocked = true;
        record.animated = seen;
    }

    void SetConstant(const std::string& name, const std::string& type, const std::string& text)
    {
        application->GetBasicProperties()->Store(boost::make_shared<Qor2::PropertyValue>(name, type, text));
    }

    // presets/<file> holding a "b2object" node of the class with the keys
    // and cell lists given as XML text.
    void WritePreset(const std::string& file, const std::string& type, const std::string& inner)
    {
        TestSupport::WriteTextFile(
            m_Folder + "/presets/" + file, "<root><" + type + " id=\"b2object\" " + inner + "</" + type + "></root>");
    }

    // A preset element: "filename" and the other keys as text values.
    static boost::shared_ptr<Qor2::PropertyNode> Element(
        const std::string& file, const std::vector<std::pair<std::string, std::string>>& keys = {})
    {
        auto element = boost::make_shared<Qor2::PropertyNode>("", "Node");
        element->AddValue(new Qor2::PropertyValue("filename", file, true));
        for (const auto& [name, text] : keys)
            element->AddValue(new Qor2::PropertyValue(name, text, true));
        return element;
    }

    // A layout day whose "presets" are the elements.
    static boost::shared_ptr<Qor2::PropertyNode> Layout(
        const std::vector<boost::shared_ptr<Qor2::PropertyNode>>& elements)
    {
        auto layout = boost::make_shared<Qor2::PropertyNode>("day_0", "Level");
        const boost::shared_ptr<Qor2::PropertyVector> presets = layout->AddVector("presets");
        for (const auto& element : elements)
            presets->Add(element);
        return layout;
    }

    B2Object* Create(const boost::shared_ptr<Qor2::PropertyNode>& element)
    {
        return g_ObjectManager->CreatePresetObject(*element, objectLayer.Get());
    }

    bool LogContains(const std::string& text) const { return m_Log.find(text) != std::string::npos; }

    boost::shared_ptr<SpriteKitTesting::SpriteKitApplication> application;
    TestSupport::PlayingDay day;
    SceneGameCareer* scene = nullptr;
    Qor2::SmartPtr<Qor2::GameNode> objectLayer;

private:
    static boost::shared_ptr<Qor2::PropertyNode> UpgradeDescription()
    {
        auto restaurant = boost::make_shared<Qor2::PropertyNode>("root", "");
        const boost::shared_ptr<Qor2::PropertyVector> upgrades = restaurant->AddVector("upgrades");
        for (const char* item : { "DECO_UNLOCK", "ANIM", "UNDER_WATER_MODE", "PLAIN", "COUNTER", "DECO" }) {
            const auto upgrade = upgrades->AddNode("", "Upgrade");
            upgrade->AddValue(new Qor2::PropertyValue("credits", "1", true));
            upgrade->AddNode(item, "Item");
        }
        return restaurant;
    }

    void WritePictures()
    {
        std::string images;
        const auto image = [&](const char* id, int width, int height, int frames) {
            const std::string file = std::string(id) + ".png";
            WriteRgba(file, width * frames, height, KitTesting::Solid(width * frames, height, 0xFF808080));
            images += std::string("<Image id=\"") + id + "\" file=\"" + file + "\" columncount=\""
                + std::to_string(frames) + "\" padding=\"false\"/>";
        };
        image("COUNTER", 390, 40, 1);
        image("COUNTER_BAG", 10, 12, 1);
        for (const char* name : { "DECO", "PLAIN", "DECO_UNLOCK", "DECO_LK_STAR", "DECO_LK_NONE", "UNDER_WATER_MODE",
                 "UNDER_WATER_MODE_UPGRADE" })
            image(name, 8, 8, 1);
        image("ANIM", 8, 8, 2);
        image("ANIM_UPGRADE", 8, 8, 3);
        image("TABLE", 64, 32, 1);
        image("TABLE_CHAIR_LEFT", 8, 16, 1);
        image("TABLE_CHAIR_RIGHT", 8, 16, 1);
        image("TABLE_RUG", 64, 24, 1);
        const std::string restaurant = images;
        images.clear();
        image("INGAME_OBJECT_PLATE_LEFT", 6, 4, 2);
        image("INGAME_OBJECT_PLATE_RIGHT", 6, 4, 2);
        image("INGAME_EMPTY_PLATES_SIGN", 12, 12, 1);
        TestSupport::WriteTextFile(m_Folder + "/resources.xml",
            "<root><Vector id=\"Sections\"><Section name=\"restaurant_0\">" + restaurant
                + "</Section><Section name=\"ingame\">" + images + "</Section></Vector></root>");
    }
};

} // namespace ObjectTesting
