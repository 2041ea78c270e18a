#pragma once
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/game/shell/KitTestSupport.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/core/PlayerManager.h"
#include "engine/core/PropertyTree.h"
#include "engine/scene/TaskTickUpdate.h"
#include "engine/sound/SoundManager.h"
#include "engine/gui/SceneManager.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/world/B2Sprite.h"
#include "game/world/Level.h"
#include "platform/Audio.h"
#include "tools/sample_sounds/SoundWriter.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace SpriteKitTesting {

// The interface kit's services with a scene manager and a player manager
// holding one player, whose place is restaurant 0, day 0.
class SpriteKitApplication : public KitTesting::KitApplication {
public:
    SpriteKitApplication()
    {
        m_SceneManager = boost::make_shared<Qor2::SceneManager>(nullptr, nullptr);
        m_PlayerManager = boost::make_shared<Qor2::PlayerManager>("1");
        m_PlayerManager->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        m_PlayerManager->SetCurrentPlayer("Tester");
    }
};

// Frames of one picture side by side, each of one colour; the alpha is in
// the colours.
inline std::vector<uint32_t> FrameStrip(int width, int height, const std::vector<uint32_t>& colours)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (uint32_t colour : colours)
            pixels.insert(pixels.end(), static_cast<size_t>(width), colour);
    }
    return pixels;
}

// A private data folder with the sprite kit's pictures and sounds made by
// the test, a sound device the test mixes, a career scene that plays, and
// the day's level made on demand. The pictures:
// - "characters": CLEAN_RIGHT and WALK_RIGHT (4 frames of 8 x 12), WORK (2
//   frames), IDLE (1 frame);
// - "ingame": SHADOW (12 x 4), OVERHEAD (1 frame), INGAME_ARROW (2 frames);
// - "restaurant_0": ALPHA_RAMP (8 x 1, alphas 0..6 and 255), HALF_MASK (4 x 1
//   opaque), BUTTON_TWO (2 frames of 10 x 10, opaque but for a transparent
//   right column), BUTTON_SERVE, PROD_ICON_TEA, PROD_BUT_TEA;
// - "sound": SOUND_LOOP and SOUND_ONCE.
class SpriteKitFixture : public ResourceTesting::DataFolderFixture {
protected:
    static constexpr int kFrameWidth = 8;
    static constexpr int kFrameHeight = 12;

    void SetUp() override
    {
        DataFolderFixture::SetUp();
        m_PreviousManual = Qor2::Platform::SetManualAudioOutput(true);
        m_Sound = std::make_unique<Qor2::SoundManager>();
        WritePictures();
        WriteSounds();
        WriteText("resources.xml", ResourceText());
        application = boost::make_shared<SpriteKitApplication>();
        g_Application = application;
        application->GetResourceManager()->AddDescriptionFile("resources.xml");
        application->GetResourceManager()->LoadDescriptions();
        SetConstant("SHADOW_ALPHA", "Float", "0.5");
        scene = day.EnterScene(application->GetSceneManager());
        scene->SetPlaying(true);
    }

    void TearDown() override
    {
        scene = nullptr;
        day.Release();
        application->Shutdown();
        g_Application.reset();
        application.reset();
        m_Sound.reset();
        Qor2::Platform::SetManualAudioOutput(m_PreviousManual);
        DataFolderFixture::TearDown();
    }

    void WriteText(const std::string& path, const std::string& text)
    {
        TestSupport::WriteTextFile(m_Folder + "/" + path, text);
    }

    void SetConstant(const std::string& name, const std::string& type, const std::string& text)
    {
        application->GetBasicProperties()->Store(boost::make_shared<Qor2::PropertyValue>(name, type, text));
    }

    // The day's level (a plain day), hung below the scene as a day is.
    Level* MakeLevel() { return day.MakeLevel(); }

    // A sprite of the section on the level's world layer.
    template <class T = B2Sprite> T* AddToWorld(Level& level, float x, float y, const std::string& section)
    {
        auto* sprite = new T();
        sprite->SetDefaultSection(section);
        sprite->SetPosition(x, y);
        Qor2::GameNode::SetParent(sprite, level.GetLayer(GAMELAYER_WORLD));
        return sprite;
    }

    // One frame of the level's tree, as the frame's update runs it.
    void Frame(int32_t ms = 16)
    {
        if (Level* level = scene->GetLevel())
            Qor2::TaskTickUpdate::UpdateTree(level, ms);
    }

    boost::shared_ptr<Qor2::Image> Picture(const std::string& name, const std::string& section)
    {
        return application->GetResourceManager()->GetImage(name, section);
    }

    boost::shared_ptr<SpriteKitApplication> application;
    TestSupport::PlayingDay day;
    SceneGameCareer* scene = nullptr;

private:
    void WritePictures()
    {
        const std::vector<uint32_t> fourColours { 0xFFE04040, 0xFF40E040, 0xFF4040E0, 0xFFE0E040 };
        WriteRgba("clean.png", 4 * kFrameWidth, kFrameHeight, FrameStrip(kFrameWidth, kFrameHeight, fourColours));
        WriteRgba("walk.png", 4 * kFrameWidth, kFrameHeight, FrameStrip(kFrameWidth, kFrameHeight, fourColours));
        WriteRgba("work.png", 2 * kFrameWidth, kFrameHeight,
            FrameStrip(kFrameWidth, kFrameHeight, { 0xFF808080, 0xFF404040 }));
        WriteRgba("idle.png", kFrameWidth, kFrameHeight, FrameStrip(kFrameWidth, kFrameHeight, { 0xFFC0C0C0 }));
        WriteRgba("shadow.png", 12, 4, KitTesting::Solid(12, 4, 0xFF000000));
        WriteRgba("overhead.png", 6, 6, KitTesting::Solid(6, 6, 0xFFFFFF00));
        WriteRgba("arrow.png", 12, 6, FrameStrip(6, 6, { 0xFFFF8000, 0xFFFFA000 }));
        WriteRgba("ramp.png", 8, 1,
            { 0x00FFFFFF, 0x01FFFFFF, 0x02FFFFFF, 0x03FFFFFF, 0x04FFFFFF, 0x05FFFFFF, 0x06FFFFFF, 0xFFFFFFFF });
        WriteRgba("half_mask.png", 4, 1, KitTesting::Solid(4, 1, 0xFFFFFFFF));
        std::vector<uint32_t> button;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x)
                button.push_back(x % 10 == 9 ? 0x00000000u : (x < 10 ? 0xFF3060C0u : 0xFF60A0F0u));
        }
        WriteRgba("button_two.png", 20, 10, button);
        WriteRgba("serve.png", 40, 10, FrameStrip(10, 10, fourColours));
        WriteRgba("tea_icon.png", 4, 4, KitTesting::Solid(4, 4, 0xFF806040));
        WriteRgba("tea_button.png", 8, 8, KitTesting::Solid(8, 8, 0xFF806040));
    }

    void WriteSounds()
    {
        ASSERT_TRUE(SoundWriter::WriteWav(m_Folder + "/loop.wav", std::vector<int16_t>(22050, 6000), 1, 22050));
        ASSERT_TRUE(SoundWriter::WriteWav(m_Folder + "/once.wav", std::vector<int16_t>(2205, 6000), 1, 22050));
    }

    static std::string ResourceText()
    {
        const auto image = [](const char* id, const char* file, int columns) {
            return std::string("<Image id=\"") + id + "\" file=\"" + file + "\" columncount=\""
                + std::to_string(columns) + "\" padding=\"false\"/>";
        };
        return "<root><Vector id=\"Sections\">"
               "<Section name=\"characters\">"
            + image("CLEAN_RIGHT", "clean.png", 4) + image("WALK_RIGHT", "walk.png", 4) + image("WORK", "work.png", 2)
            + image("IDLE", "idle.png", 1) + "</Section><Section name=\"ingame\">" + image("SHADOW", "shadow.png", 1)
            + image("OVERHEAD", "overhead.png", 1) + image("INGAME_ARROW", "arrow.png", 2)
            + "</Section><Section name=\"restaurant_0\">" + image("ALPHA_RAMP", "ramp.png", 1)
            + image("HALF_MASK", "half_mask.png", 1) + image("BUTTON_TWO", "button_two.png", 2)
            + image("BUTTON_SERVE", "serve.png", 4) + image("PROD_ICON_TEA", "tea_icon.png", 1)
            + image("PROD_BUT_TEA", "tea_button.png", 1)
            + "</Section><Section name=\"sound\">"
              "<Sound id=\"SOUND_LOOP\" file=\"loop.wav\"/><Sound id=\"SOUND_ONCE\" file=\"once.wav\"/>"
              "</Section></Vector></root>";
    }

    std::unique_ptr<Qor2::SoundManager> m_Sound;
    bool m_PreviousManual = false;
};

} // namespace SpriteKitTesting
