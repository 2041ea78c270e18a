#pragma once
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"
#include "engine/resources/ResourceObject.h"
#include "engine/resources/ResourceSection.h"
#include "engine/gui/SceneManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "platform/Audio.h"

#include <boost/pointer_cast.hpp>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace StartupTesting {

// A resource that stays unloaded until the test opens it; the loader thread
// tries it again every millisecond meanwhile, so the section it is in counts
// as still loading for as long as the test wants.
class GateResource : public Qor2::ResourceObject {
public:
    explicit GateResource(const std::atomic<bool>& open)
        : Qor2::ResourceObject(std::string("gate"))
        , m_Open(open)
    {
    }

    bool Load() override
    {
        if (!m_Open) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        }
        SetLoaded();
        return true;
    }

    boost::shared_ptr<Qor2::BaseObject> GetObject() override { return nullptr; }

private:
    const std::atomic<bool>& m_Open;
};

// The game over the sample data with the start-up scenes made from their
// definitions, plain scenes standing in for the main menu and the
// introductory day, the application's own sound manager (mixed by hand, so
// music streams open without a device) and a current player.
class StartupFixture : public GameDialogTesting::GameDialogFixture {
protected:
    void BeforeStart() override { m_PreviousManual = Qor2::Platform::SetManualAudioOutput(true); }

    // Music and particle libraries need their managers before the resources.
    std::set<std::string> Commands() const override
    {
        std::set<std::string> commands = GameDialogTesting::DialogCommands();
        commands.insert({ "soundmanager", "particlemanager" });
        return commands;
    }

    void SetUp() override
    {
        GameDialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        Scenes().CreateScene("SCENE_SPLASH", std::string());
        Scenes().CreateScene("SCENE_LOAD", std::string());
        Scenes().CreateScene("SCENE_SNOWFLAKE", std::string());
        for (const char* key : { "SCENE_SELECTION", "SCENE_GAME_INTRO" })
            Scenes().AddScene(key, new Qor2::Scene(nullptr, game->GetSceneManager()));
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        Player()->m_SeenIntro = false;
    }

    void TearDown() override
    {
        m_GateOpen = true;
        if (game && game->GetSoundManager())
            game->GetSoundManager()->StopAllMusic();
        GameDialogFixture::TearDown();
        Qor2::Platform::SetManualAudioOutput(m_PreviousManual);
    }

    Qor2::SceneManager& Scenes() { return *game->GetSceneManager(); }
    Qor2::ResourceManager& Resources() { return *game->GetResourceManager(); }
    BrunchleyPlayer* Player() { return GetCurrentPlayer(); }

    template <class T> T* SceneOf(const char* key) { return dynamic_cast<T*>(Scenes().FindScene(key)); }

    std::string CurrentSceneName()
    {
        Qor2::Scene* current = Scenes().GetShownScene();
        return current ? current->GetName() : std::string();
    }

    // Requests the scene and runs the frame that switches to it. Waiting
    // for the loader moves the fake clock: a frame of its own takes that up
    // first, so the scene's first frame lasts 20 ms.
    void Enter(const char* key)
    {
        Frame(0);
        ActivateSceneByName(key, &Scenes());
        Frame();
    }

    // Runs frames of the given length until the condition holds or the time
    // is spent; answers whether it holds. The loader thread works in real
    // time: while it has work, each frame waits a little for it.
    template <class Condition> bool RunUntil(Condition done, int32_t limitMs, int32_t frameMs = 20)
    {
        for (int32_t spent = 0; spent <= limitMs; spent += frameMs) {
            if (done())
                return true;
            if (!Resources().IsLoadingDone())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame(frameMs);
        }
        return done();
    }

    // Replaces the section with one of gate resources: the first `loaded`
    // of them already loaded, the others waiting for the gate.
    void HoldSection(const std::string& name, int32_t gates, int32_t loaded)
    {
        auto section = boost::make_shared<Qor2::ResourceSection>(name);
        for (int32_t i = 0; i < gates; ++i) {
            auto gate = boost::make_shared<GateResource>(i < loaded ? m_AlwaysOpen : m_GateOpen);
            if (i < loaded)
                gate->Load();
            section->AddResource("GATE_" + std::to_string(i), gate);
        }
        Resources().AddSection(section);
    }

    boost::shared_ptr<Qor2::SoundStream> Music(const char* name)
    {
        return boost::dynamic_pointer_cast<Qor2::SoundStream>(Resources().GetResourceData(name, "music"));
    }

    boost::shared_ptr<Qor2::SoundStream> CurrentMusic() { return game->GetSoundManager()->GetCurrentMusic(); }

    std::atomic<bool> m_GateOpen { false };
    const std::atomic<bool> m_AlwaysOpen { true };

private:
    bool m_PreviousManual = false;
};

} // namespace StartupTesting
