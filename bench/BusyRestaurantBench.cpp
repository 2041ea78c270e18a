// A frame of the campaign's fullest day at its busiest, paced at 60 frames a
// second in the game's own main loop: the game over the sample manifest (its
// first scene the playing scene) with the software device drawing on one
// thread, at restaurant 0's last day (four tables, the entertainer and the
// cleaner, and with every upgrade bought the jukebox, the piano and its
// player). Seven groups fill both counter lines and one group sits at each
// table beside the day's own guests, and pairs walk in for a table until
// seventeen groups are in; moods stop dropping so that nobody leaves for
// lack of patience, the coffee machine is kept making coffee for a full
// tray, the jukebox plays whenever it can, the entertainer plays at a
// table, money floaters keep rising and the event bar is up.
//
// Once the restaurant is at its busiest the main loop runs in rounds of 150
// frames, each followed by a round of a bare SDL2 program with the same
// pacing: an 800 x 600 background and 221 moving 64-pixel sprites drawn
// through SDL's software renderer into a window of the same size. The
// figures are the median and the 99th percentile of the game's frames (the
// work between two sleeps of the pacing: window messages, scene manager,
// input, update, drawing, presenting, sounds), the share of the screen the
// game's frames redrew, and each side's share of a core, the game with every
// thread of the process, the bare program with its own thread and, on
// OpenGL, the driver's drawing threads. A round in which the day did not
// play (paused, or nobody moved) is not timed: the run stops with an error.
// In full screen (on the dummy driver's 1024 x 768 desktop, or the display's)
// the bare program draws at 800 x 600 too and SDL scales it with linear
// filtering, as the game scales its finished frame; in a window both sides
// put each picture's texels on pixels one to one. The resident memory at the
// busiest moment is printed too.
#include "PairTiming.h"
#include "SampleDay.h"

#include "engine/core/Task.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/RendererOpenGL.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TaskRender.h"
#include "game/service/Customer.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Entertainer.h"
#include "game/service/Jukebox.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/Table.h"
#include "game/service/WorkerTray.h"
#include "game/shell/EventBar.h"
#include "game/shell/InGameEffects.h"
#include "game/world/Grid.h"
#include "game/world/Level.h"
#include "game/service/ObjectManager.h"
#include "game/service/QueueManager.h"
#include "platform/Clock.h"
#include "platform/FreedMemory.h"
#include "tools/sample_images/PictureWriter.h"

#include <GL/glew.h>
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRounds = 6;
constexpr int kFramesPerRound = 150;
constexpr int kCounterGroups = 7;
// The groups in the restaurant at its busiest: those placed below, the day's
// own guests, and pairs that walk in for a table, find none and walk out
// again, at most one pair a second. When the last day's guests came more
// than twice as often as they come now, its own arrivals kept about as many
// in.
constexpr size_t kBusyGroups = 17;
constexpr int kFramesBetweenWalkIns = 60;
// The campaign's fullest day.
constexpr int32_t kRestaurant = 0;
constexpr int32_t kDay = 9;

struct Goal {
    double medianMs;
    double percentile99Ms;
};
constexpr Goal kWindowGoal { 1.5, 4.0 };
constexpr Goal kFullscreenGoal { 2.0, 6.0 };

int CountGroups(bool table, int32_t state)
{
    int count = 0;
    for (const auto& group : g_PeopleManager->GetGroups())
        count += group->IsTableGroup() == table && group->GetState() == state ? 1 : 0;
    return count;
}

bool LinesFull()
{
    return g_QueueManager && !g_QueueManager->GetFreeSlot();
}

bool EveryTableTaken()
{
    const auto& tables = g_ObjectManager->GetTables();
    return !tables.empty() && std::all_of(tables.begin(), tables.end(), [](const auto& table) {
        const CustomerGroup* group = table->GetCustomerGroup();
        return group && group->GetState() == GROUP_STATE_ORDERED_AT_TABLE;
    });
}

// The event bar up with its curtain raised, half way to its target.
void RaiseTheEventBar(EventBar& bar)
{
    bar.SetSubjectImage("PROD_ICON_COFFEE", "restaurant_0");
    bar.SetDescriptionText("Coffee rush");
    bar.SetTargetAmount(20.0f);
    bar.SetProgress(10.0f);
    bar.AnimateToActive();
    bar.RaiseCurtain();
}

// A pair that comes for a table: with every table taken it walks in and
// out again.
void WalkInForATable()
{
    SpawnDescription record;
    record.type = "CUSTOMER_STUDENT";
    record.place = SPAWN_PLACE_TABLE;
    record.female = 1;
    record.male = 1;
    g_PeopleManager->CreateGroup(record, g_Grid->GetEntryNode());
}

// Before each frame: a pair walking in while the restaurant holds fewer
// than its busiest count of groups; coffee ordered until the tray is full,
// so the machine keeps working; the jukebox playing again as soon as it has
// rested; a money floater every second.
void KeepBusy(int frame)
{
    if (frame % kFramesBetweenWalkIns == 0 && g_PeopleManager->GetGroups().size() < kBusyGroups)
        WalkInForATable();
    Product* coffee = g_ObjectManager->FindProduct("COFFEE");
    if (coffee && g_WorkerTray && !g_WorkerTray->IsFull())
        coffee->HighlightClicked();
    Jukebox* jukebox = g_ObjectManager->GetJukebox();
    if (jukebox && jukebox->IsUpgraded() && jukebox->IsReady() && !jukebox->IsPlaying())
        jukebox->StartPlaying();
    if (frame % 60 == 0)
        CreateFloater("+25", 300.0f + static_cast<float>(frame % 240), 300.0f, 0);
}

// Both counter lines full, a group at every table, the busiest count of
// groups in, the tray full and the event bar up; false when that never came
// within two minutes of play.
bool FillTheRestaurant(Qor2::Application& game)
{
    g_SceneGameCareer->SetDropMood(false);
    for (int i = 0; i < kCounterGroups; ++i) {
        SpawnDescription record;
        record.type = "CUSTOMER_STUDENT";
        record.place = SPAWN_PLACE_COUNTER;
        record.male = 1;
        g_PeopleManager->CreateGroup(record, g_Grid->GetEntryNode());
    }
    // As many guests as each table has chairs.
    for (const auto& table : g_ObjectManager->GetTables()) {
        SpawnDescription record;
        record.type = "CUSTOMER_GRANNY";
        record.place = SPAWN_PLACE_TABLE;
        record.female = table->GetNumChairs() / 2;
        record.male = table->GetNumChairs() - record.female;
        g_PeopleManager->CreateGroup(record, g_Grid->GetEntryNode());
    }
    if (EventBar* bar = g_SceneGameCareer->GetHud().GetEventBar())
        RaiseTheEventBar(*bar);
    for (int i = 0; i < 120000 / SampleDay::kFrameMs; ++i) {
        KeepBusy(i);
        SampleDay::Frame(game);
        const EventBar* bar = g_SceneGameCareer->GetHud().GetEventBar();
        if (LinesFull() && CountGroups(false, GROUP_STATE_ORDERED_AT_COUNTER) >= 2 && EveryTableTaken()
            && g_PeopleManager->GetGroups().size() >= kBusyGroups && g_WorkerTray->IsFull() && bar && bar->IsActive()
            && bar->IsRaised())
            return true;
    }
    return false;
}

double ThreadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The processor time of the OpenGL driver's drawing threads (Mesa's
// llvmpipe shades in threads of its own, which SDL's renderer does not
// count in its caller's time): every thread of the process named by it.
double DriverThreadSeconds()
{
    double seconds = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream name(task.path() / "comm");
        std::string comm;
        if (!std::getline(name, comm) || comm.rfind("llvmpipe", 0) != 0)
            continue;
        // The first field is the thread's time on a processor in nanoseconds.
        std::ifstream schedule(task.path() / "schedstat");
        unsigned long long nanoseconds = 0;
        if (schedule >> nanoseconds)
            seconds += static_cast<double>(nanoseconds) * 1e-9;
    }
    return seconds;
}

// Processor time over the time on the wall.
struct Share {
    double processorSeconds = 0;
    double wallSeconds = 0;
    double Percent() const { return wallSeconds > 0 ? 100.0 * processorSeconds / wallSeconds : 0; }
};

// How the peer's window is made: where it stands, and how SDL samples its
// pictures.
struct PeerSetup {
    const char* sampling = "linear";
    SDL_Point place { 0, 0 };
};

// The peer: what a plain SDL2 program spends on a comparable frame, through
// SDL's software renderer (or its OpenGL renderer, against our OpenGL back
// end). Its sprites are soft-edged discs like the game's (transparent
// corners, a blended rim), moving and bouncing off the edges.
class BareSdlProgram {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr int kSprite = 64;
    static constexpr int kSprites = 221;

    BareSdlProgram(int windowWidth, int windowHeight, bool opengl, const PeerSetup& setup)
        : m_OpenGL(opengl)
    {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, setup.sampling);
        if (opengl)
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        m_Window = SDL_CreateWindow(
            "bare", setup.place.x, setup.place.y, windowWidth, windowHeight, opengl ? SDL_WINDOW_OPENGL : 0);
        m_Renderer = m_Window
            ? SDL_CreateRenderer(m_Window, -1, opengl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE)
            : nullptr;
        if (!m_Renderer)
            return;
        SDL_RenderSetLogicalSize(m_Renderer, kWidth, kHeight);
        m_Background = MakeTexture(kWidth, kHeight, SDL_BLENDMODE_NONE,
            [](int x, int y) { return 0xFF000000u | uint32_t(x & 255) << 16 | uint32_t(y & 255) << 8 | 90u; });
        m_Sprite = MakeTexture(kSprite, kSprite, SDL_BLENDMODE_BLEND, [](int x, int y) {
            const double alpha = std::clamp((31.0 - std::hypot(x - 31.5, y - 31.5)) / 6.0, 0.0, 1.0);
            return uint32_t(alpha * 255) << 24 | 0x00E08040u;
        });
        std::mt19937 random(221);
        std::uniform_real_distribution<float> x(0.0f, kWidth - kSprite);
        std::uniform_real_distribution<float> y(0.0f, kHeight - kSprite);
        std::uniform_real_distribution<float> speed(-2.0f, 2.0f);
        for (Mover& mover : m_Movers)
            mover = Mover { x(random), y(random), speed(random), speed(random) };
    }

    ~BareSdlProgram()
    {
        SDL_DestroyTexture(m_Sprite);
        SDL_DestroyTexture(m_Background);
        SDL_DestroyRenderer(m_Renderer);
        SDL_DestroyWindow(m_Window);
    }

    bool IsReady() const { return m_Background && m_Sprite; }

    // Frames paced as the game's main loop paces its own: a frame that
    // comes sooner than 16 ms after the last one first sleeps the rest.
    Share RunRound(int frames)
    {
        const double processorStart = ProcessorSeconds();
        const double wallStart = PairTiming::WallSeconds();
        auto previous = std::chrono::steady_clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            const auto elapsed = std::chrono::steady_clock::now() - previous;
            if (elapsed < std::chrono::milliseconds(SampleDay::kFrameMs))
                std::this_thread::sleep_for(std::chrono::milliseconds(SampleDay::kFrameMs)
                    - std::chrono::duration_cast<std::chrono::milliseconds>(elapsed));
            previous = std::chrono::steady_clock::now();
            Frame();
        }
        return Share { ProcessorSeconds() - processorStart, PairTiming::WallSeconds() - wallStart };
    }

private:
    struct Mover {
        float x, y, dx, dy;
    };

    // The program's own thread and, on the OpenGL renderer, the driver's
    // threads that draw its frames (the game's are idle meanwhile), as the
    // game's share counts every thread of the process.
    double ProcessorSeconds() const { return ThreadSeconds() + (m_OpenGL ? DriverThreadSeconds() : 0.0); }

    template <typename Texel> SDL_Texture* MakeTexture(int width, int height, SDL_BlendMode blend, Texel texel)
    {
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * size_t(width) + size_t(x)] = texel(x, y);
        }
        SDL_Texture* texture
            = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
            SDL_SetTextureBlendMode(texture, blend);
        }
        return texture;
    }

    void Frame()
    {
        SDL_RenderCopy(m_Renderer, m_Background, nullptr, nullptr);
        for (Mover& mover : m_Movers) {
            mover.x += mover.dx;
            mover.y += mover.dy;
            if (mover.x < 0 || mover.x > kWidth - kSprite)
                mover.dx = -mover.dx;
            if (mover.y < 0 || mover.y > kHeight - kSprite)
                mover.dy = -mover.dy;
            const SDL_Rect place { int(mover.x), int(mover.y), kSprite, kSprite };
            SDL_RenderCopy(m_Renderer, m_Sprite, nullptr, &place);
        }
        SDL_RenderPresent(m_Renderer);
    }

    bool m_OpenGL;
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Background = nullptr;
    SDL_Texture* m_Sprite = nullptr;
    Mover m_Movers[kSprites] {};
};

// The peer samples as our back ends do: the nearest texel where a picture
// falls one to one on pixels (in a window, where our sprites are copied or
// sampled nearest), linear filtering where the frame is scaled (full
// screen). Its window stands beside the game's, right of it or, where the
// desktop has no room there, left of it, so that on a display neither hides
// the other (a desktop too narrow for both leaves it partly off screen).
PeerSetup SetUpPeer(const Qor2::GameWindow& game, bool fullscreen)
{
    PeerSetup setup;
    setup.sampling = fullscreen ? "linear" : "nearest";
    SDL_Window* window = SDL_GetWindowFromID(game.GetNativeWindowId());
    SDL_Rect desktop {};
    if (fullscreen || !window || SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &desktop) != 0)
        return setup;
    int x = 0;
    int y = 0;
    int gameWidth = 0;
    int gameHeight = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &gameWidth, &gameHeight);
    const int width = BareSdlProgram::kWidth;
    const bool roomOnTheRight = x + gameWidth + width <= desktop.x + desktop.w;
    const bool roomOnTheLeft = x - width >= desktop.x;
    setup.place = SDL_Point { !roomOnTheRight && roomOnTheLeft ? x - width : x + gameWidth, y };
    return setup;
}

// The work of each frame of the main loop: the pacing's sleeper marks where
// one frame's work ends and the next one's begins.
class FrameClock {
public:
    FrameClock()
    {
        Qor2::Platform::SetSleeper([this](uint32_t milliseconds) {
            FrameEnds();
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            m_Start = std::chrono::steady_clock::now();
            m_Running = true;
        });
    }
    ~FrameClock() { Qor2::Platform::SetSleeper({}); }

    // The frame in progress is not counted (the peer ran in it).
    void Discard() { m_Running = false; }
    std::vector<double>& Frames() { return m_Frames; }

private:
    void FrameEnds()
    {
        if (m_Running)
            m_Frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_Start).count());
        m_Running = false;
    }

    std::chrono::steady_clock::time_point m_Start;
    bool m_Running = false;
    std::vector<double> m_Frames;
};

// Whether the day plays: the playing scene is not paused (a window that
// loses the focus pauses it) and people move, their places or pictures
// changing from one look to the next.
class PlayCheck {
public:
    void Look() { m_Seen = Fingerprint(); }

    // Empty when the day played since the last look; otherwise what was
    // wrong.
    std::string Played() const
    {
        if (!g_SceneGameCareer || !g_SceneGameCareer->IsPlaying() || g_SceneGameCareer->IsPaused())
            return "the day was paused";
        if (Fingerprint() == m_Seen)
            return "nobody moved";
        return {};
    }

private:
    static void Add(std::vector<float>& fingerprint, const Qor2::Sprite& person)
    {
        fingerprint.insert(
            fingerprint.end(), { person.GetX(), person.GetY(), static_cast<float>(person.GetCurrentFrame()) });
    }

    static std::vector<float> Fingerprint()
    {
        std::vector<float> fingerprint;
        if (!g_PeopleManager)
            return fingerprint;
        for (const auto& person : g_PeopleManager->GetPersons())
            Add(fingerprint, *person);
        for (const auto& group : g_PeopleManager->GetGroups()) {
            for (const Customer* member : group->GetMembers())
                Add(fingerprint, *member);
        }
        return fingerprint;
    }

    std::vector<float> m_Seen;
};

// The share of the screen's pixels that frames redrew: the pixels the
// renderer drew into its default target over a number of frames.
class RedrawnShare {
public:
    explicit RedrawnShare(const Qor2::Renderer& renderer)
        : m_Renderer(renderer)
    {
    }

    void Begin() { m_Start = m_Renderer.GetDrawnPixels(); }

    double PercentOver(int frames) const
    {
        const auto& target = m_Renderer.GetDefaultRenderTarget();
        const double screen = target ? double(target->GetWidth()) * double(target->GetHeight()) : 0.0;
        return screen > 0 ? 100.0 * double(m_Renderer.GetDrawnPixels() - m_Start) / (screen * frames) : 0.0;
    }

private:
    const Qor2::Renderer& m_Renderer;
    uint64_t m_Start = 0;
};

// In the bench mode of whole frames every frame redraws the whole screen,
// as the title scene and scene transitions do: the renderer forgets what the
// back buffer holds before each.
void DrawNextFrameWhole(Qor2::Application& game)
{
    if (const auto renderer = game.GetRenderer())
        renderer->ForgetFramePixels();
}

// The last task of each frame: keeps the restaurant busy for the next
// frame; after every round of the game's frames, a round of the peer's;
// after the last, or a round in which the day did not play, the main loop
// stops.
class RoundsTask : public Qor2::iTask {
public:
    RoundsTask(Qor2::Application& game, BareSdlProgram& peer, FrameClock& clock, bool wholeFrames)
        : m_Game(game)
        , m_Peer(peer)
        , m_Clock(clock)
        , m_WholeFrames(wholeFrames)
        , m_Redrawn(*game.GetRenderer())
    {
        if (m_WholeFrames)
            DrawNextFrameWhole(m_Game);
        BeginRound();
    }

    void Update(int32_t) override
    {
        KeepBusy(m_Frame++);
        if (m_WholeFrames)
            DrawNextFrameWhole(m_Game);
        if (m_Frame % kFramesPerRound != 0)
            return;
        m_Ours.push_back(
            Share { PairTiming::ProcessSeconds() - m_ProcessorStart, PairTiming::WallSeconds() - m_WallStart });
        m_RedrawnPercents.push_back(m_Redrawn.PercentOver(kFramesPerRound));
        m_NotPlayed = m_Play.Played();
        if (!m_NotPlayed.empty()) {
            m_Game.StopRunning();
            return;
        }
        m_Peers.push_back(m_Peer.RunRound(kFramesPerRound));
        m_Clock.Discard();
        if (static_cast<int>(m_Ours.size()) == kRounds)
            m_Game.StopRunning();
        BeginRound();
    }

    const std::vector<Share>& Ours() const { return m_Ours; }
    const std::vector<Share>& Peers() const { return m_Peers; }
    const std::vector<double>& RedrawnPercents() const { return m_RedrawnPercents; }
    // Empty when the day played in every round.
    const std::string& NotPlayed() const { return m_NotPlayed; }

private:
    void BeginRound()
    {
        m_Play.Look();
        m_Redrawn.Begin();
        m_ProcessorStart = PairTiming::ProcessSeconds();
        m_WallStart = PairTiming::WallSeconds();
    }

    Qor2::Application& m_Game;
    BareSdlProgram& m_Peer;
    FrameClock& m_Clock;
    bool m_WholeFrames;
    PlayCheck m_Play;
    RedrawnShare m_Redrawn;
    int m_Frame = 0;
    double m_ProcessorStart = 0;
    double m_WallStart = 0;
    std::vector<Share> m_Ours;
    std::vector<Share> m_Peers;
    std::vector<double> m_RedrawnPercents;
    std::string m_NotPlayed;
};

// Of a list that is not empty.
double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const size_t index
        = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

std::vector<double> Percents(const std::vector<Share>& shares)
{
    std::vector<double> percents;
    for (const Share& share : shares)
        percents.push_back(share.Percent());
    return percents;
}

// The window's picture as SDL was last given it (the software device),
// read from the window surface through SDL alone, so that the same reading
// works on any build.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

Screen ReadScreen(const Qor2::GameWindow& window)
{
    Screen screen;
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(window.GetNativeWindowId()));
    SDL_Surface* argb = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (argb) {
        screen.width = argb->w;
        screen.height = argb->h;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row
                = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                screen.pixels.push_back(row[x] | 0xFF000000u);
        }
        SDL_FreeSurface(argb);
    }
    return screen;
}

// The mean and the largest difference per channel from a picture of the
// same size in a PNG file (an earlier build's screenshot); false when it
// cannot be read or differs in size.
bool CompareWithFile(const Screen& screen, const std::string& path, double& mean, int& largest)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> other(PNG_IMAGE_SIZE(image) / 4);
    if (!png_image_finish_read(&image, nullptr, other.data(), 0, nullptr) || int(image.width) != screen.width
        || int(image.height) != screen.height)
        return false;
    uint64_t total = 0;
    largest = 0;
    for (size_t i = 0; i < other.size(); ++i) {
        for (int shift : { 0, 8, 16 }) {
            const int difference = std::abs(int((screen.pixels[i] >> shift) & 0xFF) - int((other[i] >> shift) & 0xFF));
            total += uint64_t(difference);
            largest = std::max(largest, difference);
        }
    }
    mean = double(total) / (3.0 * double(other.size()));
    return true;
}

// The OpenGL back end's kept frame, rows bottom-up: its texture, or the
// back buffer that keeps it.
std::vector<uint32_t> ReadKeptFrame(const Qor2::RendererOpenGL& renderer, const Qor2::GameWindow& window)
{
    std::vector<uint32_t> pixels(size_t(window.GetWidth()) * size_t(window.GetHeight()));
    if (renderer.GetFrameKeeping() == Qor2::RendererOpenGL::FrameKeeping::Texture) {
        glBindTexture(GL_TEXTURE_2D, renderer.GetFrameTexture());
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    } else {
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, window.GetWidth(), window.GetHeight(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    }
    return pixels;
}

// The window's picture on either back end; OpenGL's is its kept frame,
// turned upright.
Screen ReadGameScreen(Qor2::Application& game)
{
    const auto renderer = boost::dynamic_pointer_cast<Qor2::RendererOpenGL>(game.GetRenderer());
    if (!renderer || renderer->GetFrameKeeping() == Qor2::RendererOpenGL::FrameKeeping::Nowhere)
        return ReadScreen(*game.GetGameWindow());
    Screen screen;
    screen.width = game.GetGameWindow()->GetWidth();
    screen.height = game.GetGameWindow()->GetHeight();
    const std::vector<uint32_t> rows = ReadKeptFrame(*renderer, *game.GetGameWindow());
    for (int y = screen.height - 1; y >= 0; --y) {
        for (int x = 0; x < screen.width; ++x)
            screen.pixels.push_back(rows[size_t(y) * size_t(screen.width) + size_t(x)] | 0xFF000000u);
    }
    return screen;
}

// On OpenGL: the kept frame, drawn over thousands of frames only where it
// changed, against the same frame drawn whole.
void CompareKeptFrameWithWholeFrame(Qor2::Application& game)
{
    const auto renderer = boost::dynamic_pointer_cast<Qor2::RendererOpenGL>(game.GetRenderer());
    if (!renderer || renderer->GetFrameKeeping() == Qor2::RendererOpenGL::FrameKeeping::Nowhere) {
        std::printf("the OpenGL back end keeps no frame\n");
        return;
    }
    const std::vector<uint32_t> parts = ReadKeptFrame(*renderer, *game.GetGameWindow());
    renderer->SetSkippingUnchangedFrames(false);
    game.GetRenderTask()->Update(0);
    renderer->SetSkippingUnchangedFrames(true);
    const std::vector<uint32_t> whole = ReadKeptFrame(*renderer, *game.GetGameWindow());
    size_t differing = 0;
    int largest = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        differing += parts[i] != whole[i] ? 1 : 0;
        for (int shift : { 0, 8, 16, 24 })
            largest = std::max(largest, std::abs(int((parts[i] >> shift) & 0xFF) - int((whole[i] >> shift) & 0xFF)));
    }
    std::printf("the busiest frame kept %s and drawn where it changed against it drawn whole: %zu of %zu pixels "
                "differ, by at most %d levels\n",
        renderer->GetFrameKeeping() == Qor2::RendererOpenGL::FrameKeeping::Texture ? "in a texture"
                                                                                   : "in the back buffer",
        differing, whole.size(), largest);
}

// The resident memory of the process and its peak, in megabytes.
void ReadMemory(double& resident, double& peak)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            resident = std::stod(line.substr(6)) / 1024.0;
        if (line.rfind("VmHWM:", 0) == 0)
            peak = std::stod(line.substr(6)) / 1024.0;
    }
}

// What the run measures, from its arguments.
struct BenchOptions {
    SampleDay::Options day;
    // Every frame drawn whole.
    bool wholeFrames = false;
    std::string screenshot;
    std::string compare;
};

BenchOptions ReadArguments(int argc, char** argv)
{
    BenchOptions options;
    options.day.restaurant = kRestaurant;
    options.day.day = kDay;
    options.day.everyUpgrade = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        options.day.fullscreen = options.day.fullscreen || argument == "--fullscreen";
        options.day.opengl = options.day.opengl || argument == "--opengl";
        options.day.onDisplay = options.day.onDisplay || argument == "--display";
        options.wholeFrames = options.wholeFrames || argument == "--whole";
        if (argument == "--screenshot" && i + 1 < argc)
            options.screenshot = argv[++i];
        if (argument == "--compare" && i + 1 < argc)
            options.compare = argv[++i];
    }
    return options;
}

// Where the frames went: a window or full screen, of which size, on SDL's
// dummy driver or on the display the environment names.
std::string DescribeDisplay(const Qor2::GameWindow& window, const SampleDay::Options& day)
{
    char size[64];
    if (window.IsFullscreen()) {
        const Qor2::WindowRect screen = window.GetClientRect();
        std::snprintf(size, sizeof size, "full screen %dx%d", screen.width, screen.height);
    } else {
        std::snprintf(size, sizeof size, "window %dx%d", window.GetWidth(), window.GetHeight());
    }
    const char* display = std::getenv("DISPLAY");
    return std::string(size)
        + (day.opengl || day.onDisplay ? std::string(" on X display ") + (display ? display : "?")
                                       : std::string(" on SDL's dummy driver"));
}

} // namespace

// "--fullscreen" plays full screen, "--opengl" on the OpenGL back end (on
// the display the environment names, against SDL's OpenGL renderer),
// "--display" puts the software device's frames in a window of that display
// as a player's window gets them (instead of SDL's dummy driver), and
// "--whole" draws every frame whole. "--screenshot PATH" writes the window's
// picture at the busiest moment (the same in every run) to a PNG file, and
// "--compare PATH" compares it with such a file of an earlier build or of
// the other back end.
int main(int argc, char** argv)
{
    const BenchOptions options = ReadArguments(argc, argv);
    // The allocator keeps freed memory as the game's run has it do: the
    // OpenGL driver's per-frame memory would otherwise fault in afresh.
    Qor2::Platform::KeepFreedMemoryForReuse();
    const auto game = SampleDay::Start(options.day, "busy restaurant");
    if (!game)
        return 1;
    if (!FillTheRestaurant(*game)) {
        std::fprintf(stderr, "busy restaurant: the restaurant never filled up (%zu groups)\n",
            g_PeopleManager->GetGroups().size());
        return 1;
    }
    if (!options.screenshot.empty() || !options.compare.empty()) {
        const Screen screen = ReadGameScreen(*game);
        if (!options.screenshot.empty())
            SampleImages::WriteFileBytes(options.screenshot,
                SampleImages::EncodePng(SampleImages::MakeRgbaPicture(screen.width, screen.height, screen.pixels)));
        double mean = 0;
        int largest = 0;
        if (!options.compare.empty() && CompareWithFile(screen, options.compare, mean, largest))
            std::printf("the busiest screen (%dx%d) against %s: %.2f levels per channel on average, at most %d\n",
                screen.width, screen.height, options.compare.c_str(), mean, largest);
        else if (!options.compare.empty())
            std::printf("the busiest screen could not be compared with %s\n", options.compare.c_str());
    }
    if (options.day.opengl)
        CompareKeptFrameWithWholeFrame(*game);
    if (Entertainer* entertainer = g_PeopleManager->GetEntertainer())
        entertainer->EntertainTable(g_ObjectManager->GetTables().front().Get());

    double resident = 0;
    double peak = 0;
    ReadMemory(resident, peak);
    const Qor2::GameWindow& window = *game->GetGameWindow();
    const bool fullscreen = window.IsFullscreen();
    const Qor2::WindowRect screen = window.GetClientRect();
    BareSdlProgram peer(fullscreen ? screen.width : BareSdlProgram::kWidth,
        fullscreen ? screen.height : BareSdlProgram::kHeight, options.day.opengl, SetUpPeer(window, fullscreen));
    if (!peer.IsReady()) {
        std::fprintf(stderr, "busy restaurant: the bare SDL2 program did not start: %s\n", SDL_GetError());
        return 1;
    }
    FrameClock clock;
    const auto rounds = boost::make_shared<RoundsTask>(*game, peer, clock, options.wholeFrames);
    game->GetTaskManager()->AddTask(rounds);
    game->MainLoop();
    if (!rounds->NotPlayed().empty()) {
        std::fprintf(stderr, "busy restaurant: %s in round %zu, so nothing was timed\n", rounds->NotPlayed().c_str(),
            rounds->Ours().size());
        SampleDay::Stop(game);
        return 1;
    }
    if (static_cast<int>(rounds->Ours().size()) < kRounds) {
        std::fprintf(stderr, "busy restaurant: the game stopped after %zu of %d rounds, so nothing was timed\n",
            rounds->Ours().size(), kRounds);
        SampleDay::Stop(game);
        return 1;
    }

    const std::vector<double>& frames = clock.Frames();
    const Goal goal = fullscreen ? kFullscreenGoal : kWindowGoal;
    const std::string display = DescribeDisplay(window, options.day);
    const char* backEnd = options.day.opengl ? "OpenGL back end" : "software device, 1 drawing thread";
    std::printf("busy restaurant frame (restaurant %d day %d, %zu groups, %zu tables, %s, %s%s, %zu frames paced at 60 "
                "fps in the main loop): ",
        kRestaurant, kDay, g_PeopleManager->GetGroups().size(), g_ObjectManager->GetTables().size(), display.c_str(),
        backEnd, options.wholeFrames ? ", every frame drawn whole" : "", frames.size());
    if (frames.empty()) {
        // A frame is timed up to the pacing's sleep, and a frame that takes
        // longer than the pacing's interval never sleeps.
        std::printf("no frame was done within %d ms, goal %.1f / %.1f ms: missed\n", SampleDay::kFrameMs, goal.medianMs,
            goal.percentile99Ms);
    } else {
        const double median = PairTiming::Median(frames);
        const double worst = Percentile(frames, 0.99);
        std::printf("median %.2f ms, 99th percentile %.2f ms, goal %.1f / %.1f ms: %s\n", median, worst, goal.medianMs,
            goal.percentile99Ms, median <= goal.medianMs && worst <= goal.percentile99Ms ? "met" : "missed");
    }
    std::printf("  screen redrawn: %.1f %% a frame (median over %d rounds; least %.1f %%, most %.1f %%)\n",
        PairTiming::Median(rounds->RedrawnPercents()), kRounds,
        *std::min_element(rounds->RedrawnPercents().begin(), rounds->RedrawnPercents().end()),
        *std::max_element(rounds->RedrawnPercents().begin(), rounds->RedrawnPercents().end()));
    std::printf("  resident memory at the busiest: %.0f MB (peak %.0f MB)\n", resident, peak);

    std::vector<double> ratios;
    for (size_t i = 0; i < rounds->Ours().size(); ++i)
        ratios.push_back(rounds->Peers()[i].Percent() / std::max(rounds->Ours()[i].Percent(), 1e-9));
    std::printf("  busy day: %.1f %% of a core, bare SDL2 program: %.1f %% (medians over %d rounds of %d frames)\n",
        PairTiming::Median(Percents(rounds->Ours())), PairTiming::Median(Percents(rounds->Peers())), kRounds,
        kFramesPerRound);
    std::printf("busy day at 60 fps vs bare SDL2 program%s (%s%s): %.2f times as fast\n",
        options.day.opengl ? " on SDL's OpenGL renderer" : "", display.c_str(),
        options.wholeFrames ? ", whole frames" : "", PairTiming::Median(ratios));
    SampleDay::Stop(game);
    return 0;
}
