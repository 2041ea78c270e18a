#pragma once
// The whole game as the program runs it, from the splash on, over the
// repository's data: SDL's dummy video driver and the software device, sound
// mixed by hand, a fixed random seed, fixed 33 ms frames on a fake clock,
// resources loaded on the main thread before each frame (no loader thread)
// and fresh private settings and player folders. Frames are drawn only for
// a screenshot. Its only input is what a scripted player or a replay posts
// through the window's scripted input; every posted event is kept with its
// frame, for a replay file.
#include "engine/core/PlayerManager.h"
#include "engine/core/Random.h"
#include "engine/core/TaskManager.h"
#include "engine/graphics/BufferD3D.h"
#include "engine/graphics/InputReplay.h"
#include "engine/graphics/RendererD3D.h"
#include "engine/graphics/ScriptedInput.h"
#include "engine/gui/SceneManager.h"
#include "engine/gui/SceneTransition.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/TaskRender.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/world/UpgradeManager.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/engine/graphics/RenderTestSupport.h"
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tests/game/scenes/WholeDayTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/game/PlayingDay.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PlayThrough {

constexpr int32_t kFrameMs = 33;
constexpr uint32_t kSeed = 4949;

// The program's application with what a headless run changes: a window,
// the developers' commands, the loader thread stopped once the start-up sections are in, and the
// window's pump reachable frame by frame.
class HeadlessGame : public WholeDayTesting::WindowedGame {
public:
    using WindowedGame::WindowedGame;

    void CreateResourceManager() override
    {
        WindowedGame::CreateResourceManager();
        // What the loader would load comes in on the main thread instead,
        // between frames, so that every run sees it at the same frame.
        m_ResourceManager->Join();
    }

    // A developer's build: the commands for developers run too (the cheat
    // manager among them), as nowhere else.
    bool IsCommandEnabled(const Qor2::PropertyNode& element) override
    {
        if (element.GetPropertyBool("onlydebug") && !element.GetPropertyBool("onlyeditor"))
            return Qor2::Application::IsCommandEnabled(element);
        return WindowedGame::IsCommandEnabled(element);
    }

    void PumpWindow()
    {
        while (DispatchWindowMessage()) { }
    }
};

// Settings and player folders of one run, fresh, for as long as it lives.
class PrivateFolders {
public:
    explicit PrivateFolders(const std::string& name)
        : root(TestSupport::MakeTempFolder(name))
    {
        for (const char* variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME" }) {
            const char* previous = std::getenv(variable);
            m_Previous.push_back(previous ? previous : "");
            const std::string folder = root + "/" + variable;
            Qor2::Platform::CreateFolders(folder);
            ::setenv(variable, folder.c_str(), 1);
        }
    }
    ~PrivateFolders()
    {
        ::setenv("XDG_DATA_HOME", m_Previous[0].c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", m_Previous[1].c_str(), 1);
    }
    PrivateFolders(const PrivateFolders&) = delete;
    PrivateFolders& operator=(const PrivateFolders&) = delete;

    // The saved player index of the run; empty when none was written.
    std::string PlayerIndexPath() const
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            // Stored files may carry the storage's own ending after it.
            if (entry.path().filename().string().rfind("players.plrs", 0) == 0)
                return entry.path().string();
        }
        return {};
    }

    const std::string root;

private:
    std::vector<std::string> m_Previous;
};

// The game as it stands, drawn into its back buffer and read from there.
inline RenderTesting::Picture DrawPicture(Qor2::Application& game)
{
    if (const auto render = game.GetRenderTask())
        render->Update(0);
    RenderTesting::Picture picture;
    const auto renderer = boost::dynamic_pointer_cast<Qor2::RendererD3D>(game.GetRenderer());
    const auto target
        = renderer ? boost::dynamic_pointer_cast<Qor2::BufferD3D>(renderer->GetDefaultRenderTarget()) : nullptr;
    if (!target || !target->GetSurface())
        return picture;
    const Qor2::Platform::SoftSurface& surface = *target->GetSurface();
    picture.width = surface.Width();
    picture.height = surface.Height();
    picture.pixels.reserve(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    const size_t rowWords = surface.PitchBytes() / 4;
    for (int32_t y = 0; y < surface.Height(); ++y) {
        const uint32_t* row = surface.Pixels() + rowWords * y;
        picture.pixels.insert(picture.pixels.end(), row, row + surface.Width());
    }
    return picture;
}

// Half the size, each pixel the mean of four.
inline RenderTesting::Picture HalfSize(const RenderTesting::Picture& full)
{
    RenderTesting::Picture half;
    half.width = full.width / 2;
    half.height = full.height / 2;
    half.pixels.reserve(static_cast<size_t>(half.width) * static_cast<size_t>(half.height));
    for (int32_t y = 0; y < half.height; ++y) {
        for (int32_t x = 0; x < half.width; ++x) {
            uint32_t sum[4] = {};
            for (const auto& [dx, dy] : { std::pair { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } }) {
                const uint32_t pixel = full.At(2 * x + dx, 2 * y + dy);
                for (int channel = 0; channel < 4; ++channel)
                    sum[channel] += (pixel >> (8 * channel)) & 0xFF;
            }
            uint32_t mean = 0;
            for (int channel = 0; channel < 4; ++channel)
                mean |= (sum[channel] / 4) << (8 * channel);
            half.pixels.push_back(mean | 0xFF000000u);
        }
    }
    return half;
}

// One run of the game, from its start to its end.
class GameRun {
public:
    // The game started, up to its first frame. Screenshots go to the folder
    // given (none when empty).
    GameRun(const std::string& name, std::string screenshots)
        : folders(name)
        , m_Screenshots(std::move(screenshots))
    {
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { log += text; });
        m_PreviousManualAudio = Qor2::Platform::SetManualAudioOutput(true);
        m_PreviousClock = Qor2::Platform::SetClockSource([this] { return m_Now; });
        m_PreviousSleeper = Qor2::Platform::SetSleeper([this](uint32_t ms) { m_Now += ms; });
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        Qor2::Platform::SetCurrentFolder(TestSupport::SourceFolder() + "/data");
        if (!m_Screenshots.empty())
            std::filesystem::create_directories(m_Screenshots);

        game = boost::make_shared<HeadlessGame>(HeadlessGame::kPropertiesPath);
        g_Application = game;
        game->CreateObjectFactory();
        started = game->ExecuteCommands() && game->IsRunning() && game->GetGameWindow();
        if (!started)
            return;
        input = std::make_unique<Qor2::ScriptedInput>(game->GetGameWindow());
        input->SetObserver([this](const Qor2::Platform::WindowEvent& event) { posted.push_back({ frame, event }); });
        Qor2::SetRandomSeed(kSeed, 0);
        game->StartTasks();
        if (const auto render = game->GetRenderTask())
            render->SetEnabled(false);
        game->StartGame();
    }

    ~GameRun()
    {
        input.reset();
        if (game)
            game->Shutdown();
        g_Application.reset();
        game.reset();
        TestSupport::ReleaseDaySingletons();
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
        Qor2::Platform::SetClockSource(m_PreviousClock);
        Qor2::Platform::SetSleeper(m_PreviousSleeper);
        Qor2::Platform::SetManualAudioOutput(m_PreviousManualAudio);
        Qor2::Platform::SetLogSink(m_PreviousSink);
    }

    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // One turn of the main loop: the input posted so far is delivered, what
    // is queued for loading loads, and the frame runs 33 ms on.
    void Frame()
    {
        game->PumpWindow();
        if (!game->IsRunning())
            return;
        if (!game->GetResourceManager()->IsLoadingDone())
            game->GetResourceManager()->WaitForLoading();
        m_Now += kFrameMs;
        game->GetTaskManager()->Tick(kFrameMs);
        ++frame;
        WatchScenes();
    }

    // Frames until the condition holds, the game ends or the frames are
    // spent; answers whether it holds. `act` runs before each frame.
    bool RunUntil(const std::function<bool()>& done, int32_t maxFrames, const std::function<void()>& act = {})
    {
        for (int32_t i = 0; i < maxFrames && game->IsRunning(); ++i) {
            if (done())
                return true;
            if (act)
                act();
            Frame();
        }
        return done();
    }

    // The end of a run as the program ends it: the user data saved.
    void End()
    {
        if (game)
            game->SaveUserData();
    }

    Qor2::Scene* Shown() const
    {
        Qor2::Scene* scene = game->GetSceneManager()->GetShownScene();
        return dynamic_cast<Qor2::SceneTransition*>(scene) ? nullptr : scene;
    }

    std::string ShownName() const { return Shown() ? Shown()->GetName() : std::string(); }

    // Writes the back buffer as the named screenshot, full and half size.
    void Screenshot(const std::string& name, const RenderTesting::Picture& picture)
    {
        if (m_Screenshots.empty() || picture.pixels.empty())
            return;
        const std::string base = m_Screenshots + "/" + name;
        EXPECT_TRUE(RenderTesting::WritePng(base + ".png", picture)) << base;
        EXPECT_TRUE(RenderTesting::WritePng(base + "-small.png", HalfSize(picture))) << base;
        shots.push_back(name);
    }

    PrivateFolders folders;
    boost::shared_ptr<HeadlessGame> game;
    std::unique_ptr<Qor2::ScriptedInput> input;
    bool started = false;
    int32_t frame = 0;
    std::vector<Qor2::ReplayStep> posted;
    std::vector<std::string> scenes; // every scene shown, in order
    std::vector<std::string> shots;
    std::string log;

private:
    // Each scene shown is photographed a second and a half after it came.
    void WatchScenes()
    {
        const std::string name = ShownName();
        if (name.empty())
            return;
        if (scenes.empty() || scenes.back() != name) {
            scenes.push_back(name);
            m_SceneSince = frame;
            m_SceneShot = false;
        }
        if (!m_SceneShot && !m_Screenshots.empty() && frame - m_SceneSince >= 45) {
            m_SceneShot = true;
            char prefix[8];
            std::snprintf(prefix, sizeof prefix, "%02d-", static_cast<int>(scenes.size()));
            Screenshot(prefix + name, DrawPicture(*game));
        }
    }

    WindowTests::DummyVideoDriver m_DummyVideo;
    std::string m_Screenshots;
    uint64_t m_Now = 1000;
    int32_t m_SceneSince = 0;
    bool m_SceneShot = false;
    std::string m_StartFolder;
    Qor2::Platform::LogSink m_PreviousSink;
    Qor2::Platform::ClockSource m_PreviousClock;
    Qor2::Platform::Sleeper m_PreviousSleeper;
    bool m_PreviousManualAudio = false;
};

} // namespace PlayThrough
