#pragma once
// A whole career day of the sample restaurant as the game runs it: the
// sample manifest (its first scene the playing scene) on SDL's dummy video
// driver and the software device, every resource loaded before the first
// frame, a fixed random seed and fixed 16 ms frames, none of them drawn (no
// test reads their pictures). A small driver plays it the way a player
// would, with clicks sent through the input handler at the screen places of
// what it clicks.
#include "engine/app/SettingsManager.h"
#include "engine/core/GameSettings.h"
#include "engine/core/PlayerManager.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/GameWindow.h"
#include "engine/core/Random.h"
#include "engine/core/TaskManager.h"
#include "engine/core/MessageSender.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/TaskRender.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/service/B2Person.h"
#include "game/service/Customer.h"
#include "game/service/Entertainer.h"
#include "game/service/Jukebox.h"
#include "game/service/Mouse.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/Register.h"
#include "game/service/Table.h"
#include "game/service/WorkerTray.h"
#include "game/app/BrunchleyHardwareMain.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DialogYesNo.h"
#include "game/world/DialogHint.h"
#include "engine/gui/Button.h"
#include "game/world/B2Task.h"
#include "game/world/B2TaskManager.h"
#include "game/world/DirectButton.h"
#include "game/world/GridNode.h"
#include "game/world/HLObject.h"
#include "game/world/Level.h"
#include "game/world/MessageTask.h"
#include "game/service/ObjectManager.h"
#include "game/world/UpgradeManager.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/game/PlayingDay.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace WholeDayTesting {

struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// A click the driver wants, and what it is for (for failure messages).
struct Click {
    ScreenPoint at;
    std::string what;
};

inline ScreenPoint ScreenCorner(const Qor2::Sprite& sprite, float localX, float localY)
{
    const Qor2::Point_t<float> point = sprite.LocalToScreen(localX, localY);
    return { point.x, point.y };
}

// What may take a click at a point of the level: the direct buttons
// (products), which take their clicks themselves before the level sees
// them, and the highlight the level lights up under the mouse. For that the
// world's children are looked at in drawing order: a later one that is hit
// wins, a table (with its order and its guests) only where nothing else is.
class ClickAreas {
public:
    explicit ClickAreas(const Level& level)
    {
        for (Qor2::GameNode* child = level.GetLayer(GAMELAYER_WORLD)->GetFirstChild(); child;
             child = child->GetNextSibling()) {
            AddButton(child);
            for (Qor2::GameNode* part = child->GetFirstChild(); part; part = part->GetNextSibling())
                AddButton(part);
            if (dynamic_cast<DirectButton*>(child))
                continue;
            const auto* object = dynamic_cast<const B2Object*>(child);
            if (object && !object->IsVisible())
                continue;
            if (const auto* table = dynamic_cast<const Table*>(child)) {
                m_Areas.push_back(
                    { table->GetHighlight(), true, [table](float x, float y) {
                         const HLObject* own = table->GetHighlight();
                         return own
                             && (own->IsInside(x, y) || table->HitTestOrder(x, y) || table->HitTestCustomers(x, y));
                     } });
                continue;
            }
            if (const auto* customer = dynamic_cast<const Customer*>(child)) {
                m_Areas.push_back({ customer->GetHighlight(), false, [customer](float x, float y) {
                                       const HLObject* own = customer->GetHighlight();
                                       return own && (own->IsInside(x, y) || customer->HitTestOrder(x, y));
                                   } });
                continue;
            }
            if (const auto* sprite = dynamic_cast<const B2Sprite*>(child)) {
                const HLObject* own = sprite->GetHighlight();
                if (own)
                    m_Areas.push_back({ own, false, [own](float x, float y) { return own->IsInside(x, y); } });
            }
        }
    }

    int32_t ButtonsAt(float x, float y) const
    {
        int32_t count = 0;
        for (const auto& hit : m_Buttons)
            count += hit(x, y) ? 1 : 0;
        return count;
    }

    // The highlight a click at the point reaches; null for none.
    const HLObject* HighlightAt(float x, float y) const
    {
        const HLObject* found = nullptr;
        for (const Area& area : m_Areas) {
            if ((!area.table || !found) && area.hits(x, y))
                found = area.highlight;
        }
        return found;
    }

private:
    struct Area {
        const HLObject* highlight;
        bool table;
        std::function<bool(float, float)> hits;
    };

    void AddButton(Qor2::GameNode* node)
    {
        auto* button = dynamic_cast<DirectButton*>(node);
        if (button && button->IsVisible())
            m_Buttons.push_back([button](float x, float y) { return button->IsInside(x, y); });
    }

    std::vector<std::function<bool(float, float)>> m_Buttons;
    std::vector<Area> m_Areas;
};

// A point of the sprite's rectangle that the test holds, searched from the
// middle outwards; a sprite without a size of its own (its pictures are its
// children's) is searched in a square around its place.
inline std::optional<ScreenPoint> FindPoint(const Qor2::Sprite& sprite, const std::function<bool(float, float)>& test)
{
    const ScreenPoint a = ScreenCorner(sprite, 0.0f, 0.0f);
    const ScreenPoint b = ScreenCorner(sprite, sprite.GetWidth(), sprite.GetHeight());
    const float midX = (a.x + b.x) * 0.5f;
    const float midY = (a.y + b.y) * 0.5f;
    constexpr float kSquare = 100.0f;
    const float halfW = a.x == b.x ? kSquare : std::abs(b.x - a.x) * 0.5f;
    const float halfH = a.y == b.y ? kSquare : std::abs(b.y - a.y) * 0.5f;
    for (float ring = 0.0f; ring <= std::max(halfW, halfH); ring += 2.0f) {
        for (float dy = -ring; dy <= ring; dy += 2.0f) {
            for (float dx = -ring; dx <= ring; dx += 2.0f) {
                if (std::max(std::abs(dx), std::abs(dy)) < ring || std::abs(dx) > halfW || std::abs(dy) > halfH)
                    continue;
                const float x = std::floor(midX + dx) + 0.5f;
                const float y = std::floor(midY + dy) + 0.5f;
                if (x >= 0.0f && y >= 0.0f && x < 800.0f && y < 600.0f && test(x, y))
                    return ScreenPoint { x, y };
            }
        }
    }
    return std::nullopt;
}

// Where a click reaches the highlight: no button over it, and the level
// takes it there.
inline std::optional<ScreenPoint> HighlightSpot(const HLObject* highlight, const ClickAreas& areas)
{
    if (!highlight || !highlight->IsActive())
        return std::nullopt;
    return FindPoint(*highlight,
        [&](float x, float y) { return areas.ButtonsAt(x, y) == 0 && areas.HighlightAt(x, y) == highlight; });
}

// Where a click reaches the button and no other.
inline std::optional<ScreenPoint> ButtonSpot(DirectButton& button, const ClickAreas& areas)
{
    return FindPoint(button, [&](float x, float y) { return button.IsInside(x, y) && areas.ButtonsAt(x, y) == 1; });
}

// The products a player clicks for a product: itself, or the ingredients its
// name joins.
inline std::vector<Product*> ProductsFor(const std::string& name)
{
    if (Product* product = g_ObjectManager->FindProduct(name))
        return { product };
    std::vector<Product*> parts;
    std::stringstream words(name);
    for (std::string word; std::getline(words, word, '_');) {
        Product* part = g_ObjectManager->FindProduct(word);
        if (!part)
            return {};
        parts.push_back(part);
    }
    return parts;
}

inline bool IsSeated(const CustomerGroup& group)
{
    const int32_t state = group.GetState();
    return state == GROUP_STATE_THINKING_AT_TABLE || state == GROUP_STATE_ORDERED_AT_TABLE
        || state == GROUP_STATE_EATING;
}

inline bool IsWaitingForService(const CustomerGroup& group)
{
    const int32_t state = group.GetState();
    return (state == GROUP_STATE_ORDERED_AT_COUNTER || state == GROUP_STATE_ORDERED_AT_TABLE)
        && !group.GetOrder()->IsCompleted();
}

// The first child of the level's world of that type.
template <class T> T* FindInWorld(const Level& level)
{
    for (Qor2::GameNode* child = level.GetLayer(GAMELAYER_WORLD)->GetFirstChild(); child;
         child = child->GetNextSibling()) {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    }
    return nullptr;
}

// The introductory day's next click, by what the game shows: the coffee
// the guest orders while the tray is empty, the guest once the coffee is on
// the tray, the register while the lesson on the event bar stands half done
// (the guest waits to pay). None otherwise.
inline std::optional<Click> NextIntroClick(const Level& level, float lessonProgress)
{
    if (!g_ObjectManager || !g_WorkerTray)
        return std::nullopt;
    const ClickAreas areas(level);
    if (lessonProgress == 0.5f) {
        if (auto spot = HighlightSpot(g_ObjectManager->GetRegister()->GetHighlight(), areas))
            return Click { *spot, "the register" };
        return std::nullopt;
    }
    if (g_WorkerTray->HasProduct("COFFEE")) {
        for (Qor2::GameNode* child = level.GetLayer(GAMELAYER_WORLD)->GetFirstChild(); child;
             child = child->GetNextSibling()) {
            const auto* guest = dynamic_cast<const B2Person*>(child);
            if (guest && guest->GetType() == "guest") {
                if (auto spot = HighlightSpot(guest->GetHighlight(), areas))
                    return Click { *spot, "the guest" };
            }
        }
        return std::nullopt;
    }
    Product* coffee = g_ObjectManager->FindProduct("COFFEE");
    if (!coffee || !g_WorkerTray->GetItems().empty())
        return std::nullopt;
    if (auto spot = ButtonSpot(*coffee, areas))
        return Click { *spot, "the coffee" };
    return std::nullopt;
}

// The player: answers the heroine's balloons, catches the mouse as soon as
// it shows and sends the entertainer to each seated table group once; then,
// whenever the heroine has nothing of her own to do, picks one click: a
// group whose order the tray carries, payers, a trip for the products the
// waiting orders lack (clicked one a frame while the tray has room), an
// empty table, then the jukebox when the restaurant is quiet. Groups it is
// told to leave alone are never served.
class DayDriver {
public:
    explicit DayDriver(Level& level)
        : m_Level(level)
    {
    }

    std::function<bool(const CustomerGroup&)> serves = [](const CustomerGroup&) { return true; };
    // Whether payers are called to the register now.
    std::function<bool()> collects = [] { return true; };
    // Whether the mouse is caught when it shows (a player who knows it is
    // there).
    bool catchesMouse = true;

    std::optional<Click> Next()
    {
        B2Person* heroine = g_PeopleManager ? g_PeopleManager->GetNorla() : nullptr;
        if (!heroine || !m_Level.GetInput())
            return std::nullopt;
        const ClickAreas areas(m_Level);
        // The rest of a compound's ingredients follow its first at once.
        if (!m_Planned.empty()) {
            Product* product = m_Planned.front();
            m_Planned.erase(m_Planned.begin());
            if (auto spot = ButtonSpot(*product, areas))
                return Click { *spot, "the ingredient " + product->GetName() };
        }
        if (!m_PlannedTable.empty()) {
            const std::string what = m_PlannedTable;
            m_PlannedTable.clear();
            for (const auto& table : g_ObjectManager->GetTables()) {
                if ("table " + std::to_string(table->GetIndex()) != what)
                    continue;
                if (auto spot = HighlightSpot(table->GetHighlight(), areas))
                    return Click { *spot, "the entertainer's " + what };
            }
        }
        if (auto click = AnswerBalloon(*heroine))
            return click;
        if (auto click = catchesMouse ? CatchMouse(areas) : std::nullopt)
            return click;
        if (auto click = SendEntertainer(areas))
            return click;
        // A trip along the appliances goes on while the tray has room.
        if (m_Gathering) {
            if (m_Level.GetBubble())
                return std::nullopt;
            if (auto click = NextProduct(areas))
                return click;
            m_Gathering = false;
        }
        if (!IsHeroineFree(*heroine))
            return std::nullopt;
        for (const auto& group : g_PeopleManager->GetGroups()) {
            if (!serves(*group) || !IsWaitingForService(*group) || !CanServe(group->GetOrder()->GetProducts()))
                continue;
            if (auto spot = GroupSpot(*group, areas))
                return Click { *spot, "group " + std::to_string(group->GetNumber()) };
        }
        if (collects() && AnyPayer()) {
            if (auto spot = HighlightSpot(g_ObjectManager->GetRegister()->GetHighlight(), areas))
                return Click { *spot, "the register" };
        }
        if (auto click = NextProduct(areas)) {
            m_Gathering = true;
            return click;
        }
        for (const auto& table : g_ObjectManager->GetTables()) {
            if (!table->HasEmptyPlates() || table->GetCustomerGroup())
                continue;
            if (auto spot = HighlightSpot(table->GetHighlight(), areas))
                return Click { *spot, "the empty table " + std::to_string(table->GetIndex()) };
        }
        Jukebox* jukebox = FindInWorld<Jukebox>(m_Level);
        if (jukebox && jukebox->IsUpgraded() && jukebox->IsReady() && !jukebox->IsPlaying() && IsQuiet()) {
            if (auto spot = HighlightSpot(jukebox->GetHighlight(), areas))
                return Click { *spot, "the jukebox" };
        }
        return std::nullopt;
    }

    // The long walk to the jukebox is taken while no order waits and no
    // guest at the counter is about to order, for guests at the tables to
    // be cheered up by the music.
    static bool IsQuiet()
    {
        bool seated = false;
        for (const auto& group : g_PeopleManager->GetGroups()) {
            if (IsWaitingForService(*group) || group->GetState() < GROUP_STATE_ORDERED_AT_COUNTER)
                return false;
            seated = seated || IsSeated(*group);
        }
        return seated;
    }

    static bool AnyPayer()
    {
        for (const auto& group : g_PeopleManager->GetGroups()) {
            if (group->IsDone())
                return true;
        }
        return false;
    }

private:
    // Each line of hers is clicked once: a line that waits for a click goes
    // (a timed line lets the click go by). A question is answered yes, again
    // every half second while it is still asked (a click while its balloon
    // pops in may miss the button).
    std::optional<Click> AnswerBalloon(const B2Person& heroine)
    {
        const auto* message = dynamic_cast<const MessageTask*>(heroine.GetCurrentTask());
        const DialogYesNo* balloon = message ? message->GetBalloon() : nullptr;
        if (!balloon || !balloon->IsVisible())
            return std::nullopt;
        const bool question = message->GetKind() == MessageTask::kSayYesNo;
        if (message == m_Answered && (!question || --m_AskAgain > 0))
            return std::nullopt;
        m_Answered = message;
        m_AskAgain = kAskAgainFrames;
        if (question) {
            const Qor2::Button* yes = balloon->GetYesButton();
            if (!yes)
                return std::nullopt;
            return Click { ScreenCorner(*yes, yes->GetWidth() * 0.5f, yes->GetHeight() * 0.5f), "yes" };
        }
        return Click { ScreenCorner(*balloon, balloon->GetWidth() * 0.5f, balloon->GetHeight() * 0.5f),
            "the balloon " + message->GetTextKey() };
    }

    std::optional<Click> CatchMouse(const ClickAreas& areas) const
    {
        Mouse* mouse = FindInWorld<Mouse>(m_Level);
        if (!mouse || mouse->GetMouseState() != Mouse::STATE_OUT)
            return std::nullopt;
        if (auto spot = HighlightSpot(mouse->GetHighlight(), areas))
            return Click { *spot, "the mouse" };
        return std::nullopt;
    }

    // An idle, unselected entertainer is clicked, then (next frame) the
    // table of a seated group it has not played for.
    std::optional<Click> SendEntertainer(const ClickAreas& areas)
    {
        Entertainer* entertainer = g_PeopleManager->GetEntertainer();
        if (!entertainer || entertainer->GetCurrentTask() || m_Level.GetEntertainerSelected() != 0)
            return std::nullopt;
        for (const auto& group : g_PeopleManager->GetGroups()) {
            if (!IsSeated(*group) || !group->GetTable() || m_Entertained.count(group->GetNumber()))
                continue;
            const auto spot = HighlightSpot(entertainer->GetHighlight(), areas);
            if (!spot)
                return std::nullopt;
            m_Entertained.insert(group->GetNumber());
            m_PlannedTable = "table " + std::to_string(group->GetTable()->GetIndex());
            return Click { *spot, "the entertainer" };
        }
        return std::nullopt;
    }

    // Free: no task of hers running or waiting (the entertainer's and the
    // cleaner's work does not count), nothing on its way to the tray and no
    // ingredients balloon open.
    bool IsHeroineFree(const B2Person& heroine) const
    {
        if (heroine.GetCurrentTask() || (g_TaskManager && g_TaskManager->HasPendingTaskFor(&heroine))
            || m_Level.GetBubble())
            return false;
        for (const TrayItem& item : g_WorkerTray->GetItems()) {
            if (item.queuedstate != QUEUED_STATE_NOT_QUEUED || item.animating || item.removing)
                return false;
        }
        return true;
    }

    static std::vector<std::string> TrayNames()
    {
        std::vector<std::string> names;
        for (const TrayItem& item : g_WorkerTray->GetItems())
            names.push_back(item.GetName());
        return names;
    }

    // The tray carries the whole rest of the order, or is full and carries
    // some of it (an order larger than the tray is served in parts).
    static bool CanServe(const std::vector<std::string>& wanted)
    {
        std::vector<std::string> carried = TrayNames();
        size_t held = 0;
        for (const std::string& name : wanted) {
            const auto found = std::find(carried.begin(), carried.end(), name);
            if (found == carried.end())
                continue;
            carried.erase(found);
            ++held;
        }
        return held == wanted.size() || (held > 0 && g_WorkerTray->IsFull());
    }

    // The first product the waiting orders lack, oldest order first, while
    // the tray has room; what the tray carries goes to the first order that
    // wants it.
    std::optional<Click> NextProduct(const ClickAreas& areas)
    {
        if (g_WorkerTray->IsFull())
            return std::nullopt;
        std::vector<std::string> carried = TrayNames();
        for (const auto& group : g_PeopleManager->GetGroups()) {
            if (!serves(*group) || !IsWaitingForService(*group))
                continue;
            for (const std::string& name : group->GetOrder()->GetProducts()) {
                const auto found = std::find(carried.begin(), carried.end(), name);
                if (found != carried.end()) {
                    carried.erase(found);
                    continue;
                }
                const std::vector<Product*> parts = ProductsFor(name);
                if (parts.empty())
                    continue;
                // A compound's first ingredient opens its balloon; the rest
                // are clicked in the next frames.
                Product* product = parts.front();
                if (const auto spot = ButtonSpot(*product, areas)) {
                    m_Planned.assign(parts.begin() + 1, parts.end());
                    return Click { *spot, "the product " + product->GetName() + " for " + name };
                }
            }
        }
        return std::nullopt;
    }

    // A counter group is clicked on its first member or its order, a table
    // group on its table.
    static std::optional<ScreenPoint> GroupSpot(const CustomerGroup& group, const ClickAreas& areas)
    {
        if (group.IsTableGroup())
            return group.GetTable() ? HighlightSpot(group.GetTable()->GetHighlight(), areas) : std::nullopt;
        if (group.GetMembers().empty())
            return std::nullopt;
        return HighlightSpot(group.GetMembers().front()->GetHighlight(), areas);
    }

    Level& m_Level;
    std::vector<Product*> m_Planned;
    std::string m_PlannedTable;
    const MessageTask* m_Answered = nullptr;
    static constexpr int32_t kAskAgainFrames = 30;
    int32_t m_AskAgain = 0;
    std::set<int32_t> m_Entertained;
    bool m_Gathering = false;
};

// The game of a player who plays in a window: the settings ask for one as
// soon as they are read, before the window is made, so frames are drawn at
// the game's own size.
class WindowedGame : public BrunchleyHardwareMain {
public:
    using BrunchleyHardwareMain::BrunchleyHardwareMain;

    void ExecuteCommand(const boost::shared_ptr<Qor2::PropertyNode>& command) override
    {
        BrunchleyHardwareMain::ExecuteCommand(command);
        if (command && command->GetPropertyString("name") == "settingsmanager" && m_SettingsManager)
            m_SettingsManager->GetSettings()->SetFullscreen(false);
    }
};

// What a run of a day left behind.
struct DayRecord {
    bool ended = false;
    bool won = false;
    int32_t money = 0;
    int32_t frames = 0;
    // "<group>:<state>" each time a group's state changed, in order.
    std::vector<std::string> groupStates;
    std::vector<std::string> clicks;
};

// The game over the sample manifest, started at a day of restaurant 0 or of
// the restaurant the player is given before the day.
class SampleDay : public ::testing::Test {
protected:
    static constexpr int32_t kFrameMs = 16;
    // Eight minutes of play: the campaign's longest days take five.
    static constexpr int32_t kMaxFrames = 8 * 60 * 1000 / kFrameMs;

    void SetUp() override
    {
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { m_Log += text; });
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        ASSERT_TRUE(Qor2::Platform::SetCurrentFolder(TestSupport::SourceFolder() + "/data"));
        m_Manifest = TestSupport::MakeTempFolder("wholeday") + "/application.xml";
        std::ifstream sample("properties/application.xml");
        std::stringstream text;
        text << sample.rdbuf();
        const std::string manifest
            = std::regex_replace(text.str(), std::regex("<Command name=\"activatescene\" scene=\"[A-Z_]+\"/>"),
                "<Command name=\"activatescene\" scene=\"SCENE_GAME_CAREER\"/>");
        ASSERT_NE(manifest, text.str()) << "the sample manifest names its first scene";
        TestSupport::WriteTextFile(m_Manifest, manifest);
    }

    void TearDown() override
    {
        Stop();
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
        Qor2::Platform::SetLogSink(m_PreviousSink);
    }

    // The game up to its first frame at the day, with a player who has
    // switched hints off; `prepare` may change the player before the day.
    void Boot(int32_t day, uint32_t seed, const std::function<void(BrunchleyPlayer&)>& prepare = {})
    {
        m_Game = boost::make_shared<WindowedGame>(m_Manifest);
        g_Application = m_Game;
        m_Game->CreateObjectFactory();
        ASSERT_TRUE(m_Game->ExecuteCommands()) << m_Log;
        ASSERT_TRUE(m_Game->IsRunning()) << m_Log;
        ASSERT_TRUE(m_Game->GetRenderer() && m_Game->GetInputHandler()) << m_Log;
        ASSERT_FALSE(m_Game->GetGameWindow()->IsFullscreen());
        m_Game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        m_Game->GetPlayerManager()->SetCurrentPlayer("Tester");
        BrunchleyPlayer* player = GetCurrentPlayer();
        player->SetCurrentRestaurantIndex(0);
        player->SetCurrentDayIndex(day);
        player->m_ShowHints = false;
        if (prepare)
            prepare(*player);
        LoadEverySection();
        Qor2::SetRandomSeed(seed, 0);
        m_Game->StartTasks();
        ASSERT_TRUE(m_Game->GetRenderTask());
        m_Game->GetRenderTask()->SetEnabled(false);
        m_Game->StartGame();
        Frame();
        m_Scene = g_SceneGameCareer;
        ASSERT_NE(m_Scene, nullptr);
        ASSERT_NE(m_Scene->GetLevel(), nullptr) << m_Log;
    }

    void Stop()
    {
        m_Scene = nullptr;
        // The next run starts from a new player: a saved one would remember
        // this run's caught mouse.
        if (m_Game)
            TestSupport::ShutDownAndRemoveSavedPlayers(*m_Game);
        g_Application.reset();
        m_Game.reset();
        TestSupport::ReleaseDaySingletons();
    }

    void Frame() { m_Game->GetTaskManager()->Tick(kFrameMs); }

    // A move to the point, then a press and release there, delivered by the
    // input handler in the next frame.
    void SendClick(const ScreenPoint& at)
    {
        const auto send = [this, at](int32_t id) {
            m_Game->GetMessageSender()->Send(
                Qor2::Message(id, boost::make_shared<Qor2::MouseMessageData>(0, at.x, at.y, false)));
        };
        send(Qor2::MSG_MOUSE_MOVE);
        send(Qor2::MSG_LBUTTON_DOWN);
        send(Qor2::MSG_LBUTTON_UP);
    }

    Level* GetLevel() const { return m_Scene ? m_Scene->GetLevel() : nullptr; }
    int32_t Money() const { return GetLevel()->GetStatistics().m_Score; }

    // Frames until the day has ended (its record made), with the driver's
    // clicks when one is given; `watch` sees every frame. The run fails with
    // the state of the day when it does not end within the cap.
    DayRecord PlayDay(DayDriver* driver, const std::function<void()>& watch = {})
    {
        using NextClick = std::function<std::optional<Click>()>;
        return PlayDayWith(driver ? NextClick([driver] { return driver->Next(); }) : NextClick(), watch);
    }

    // The same with the clicks of any player: `next` is asked once a frame.
    DayRecord PlayDayWith(const std::function<std::optional<Click>()>& next, const std::function<void()>& watch = {})
    {
        DayRecord record;
        std::map<const CustomerGroup*, int32_t> seen;
        for (; record.frames < kMaxFrames && !m_Scene->GetEndLevelInfo(); ++record.frames) {
            if (g_PeopleManager) {
                for (const auto& group : g_PeopleManager->GetGroups()) {
                    const auto [it, added] = seen.emplace(group.Get(), group->GetState());
                    if (added || it->second != group->GetState()) {
                        it->second = group->GetState();
                        record.groupStates.push_back(
                            std::to_string(group->GetNumber()) + ":" + std::to_string(group->GetState()));
                    }
                }
            }
            if (watch)
                watch();
            if (next && GetLevel() && !GetLevel()->IsDayEnded()) {
                if (const std::optional<Click> click = next()) {
                    SendClick(click->at);
                    record.clicks.push_back(click->what);
                }
            }
            Frame();
        }
        const boost::shared_ptr<EndLevelInfo> end = m_Scene->GetEndLevelInfo();
        record.ended = end != nullptr;
        EXPECT_TRUE(record.ended) << "the day did not end within " << kMaxFrames << " frames\n" << Describe();
        if (end) {
            record.won = end->m_Won;
            record.money = end->m_Money;
        }
        return record;
    }

    // The state of the day: every group, the heroine's tasks and tray.
    std::string Describe() const
    {
        std::ostringstream text;
        text << "day time " << m_Scene->GetDayTime() << " ms, money " << (GetLevel() ? Money() : -1) << "\n";
        if (!g_PeopleManager)
            return text.str() + "no people manager\n";
        for (const auto& group : g_PeopleManager->GetGroups()) {
            text << "group " << group->GetNumber() << " (" << group->GetSpawn().type
                 << (group->IsTableGroup() ? ", table" : ", counter") << "): state " << group->GetState() << ", mood "
                 << group->GetMood() << ", order";
            for (const std::string& name : group->GetOrder()->GetProducts())
                text << " " << name;
            text << ", members";
            for (const Customer* member : group->GetMembers())
                text << " " << Cell(member);
            text << "\n";
        }
        const B2Person* heroine = g_PeopleManager->GetNorla();
        if (heroine) {
            text << "heroine at " << Cell(heroine) << ", task "
                 << (heroine->GetCurrentTask() ? heroine->GetCurrentTask()->GetType() : "none") << "\n";
        } else {
            text << "heroine gone\n";
        }
        if (g_TaskManager) {
            for (const auto& task : g_TaskManager->GetActiveTasks())
                text << "active " << task->GetType() << (task->GetOwner() == heroine ? " (hers)" : "") << "\n";
            for (const auto& task : g_TaskManager->GetPendingTasks())
                text << "pending " << task->GetType() << (task->GetOwner() == heroine ? " (hers)" : "") << "\n";
        }
        if (g_WorkerTray) {
            for (const TrayItem& item : g_WorkerTray->GetItems())
                text << "tray " << item.GetName() << " queued " << item.queuedstate << "\n";
        }
        return text.str();
    }

    static std::string Cell(const GridElement* element)
    {
        const GridNode* node = element->GetGridNode();
        return node ? "(" + std::to_string(node->GetGridX()) + "," + std::to_string(node->GetGridY()) + ")" : "(off)";
    }

    bool LogContains(const std::string& text) const { return m_Log.find(text) != std::string::npos; }

    boost::shared_ptr<BrunchleyHardwareMain> m_Game;
    SceneGameCareer* m_Scene = nullptr;
    std::string m_Log;

private:
    // Every section the resource descriptions declare, loaded now, so that
    // no picture arrives from the loader thread during the day.
    void LoadEverySection()
    {
        Qor2::ResourceManager& resources = *m_Game->GetResourceManager();
        const std::regex section("<Section name=\"([^\"]+)\"");
        for (const char* file : { "properties/resources.xml", "generated/resources/pictures.xml",
                 "generated/resources/sounds.xml", "generated/resources/fonts.xml" }) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            const std::string all = text.str();
            for (std::sregex_iterator it(all.begin(), all.end(), section), end; it != end; ++it)
                resources.LoadSection((*it)[1]);
        }
        resources.WaitForLoading();
    }

    // No display: the window and the device run on SDL's dummy driver.
    WindowTests::DummyVideoDriver m_DummyVideo;
    std::string m_Manifest;
    std::string m_StartFolder;
    Qor2::Platform::LogSink m_PreviousSink;
};

// A person's pace over the driver: at most one click every `gapMs` of game
// time, and a hint window read that long before its OK is clicked. `Watch`
// is called once a frame, before `Next`.
class PacedPlayer {
public:
    PacedPlayer(SceneGameCareer& scene, DayDriver& driver, int32_t gapMs)
        : m_Scene(scene)
        , m_Driver(driver)
        , m_GapMs(gapMs)
        , m_LastClick(-gapMs)
    {
    }

    void Watch(int32_t frameMs)
    {
        m_Now += frameMs;
        const DialogHint* hint = OpenHint();
        if (hint && hint->GetHintId() != m_ShownHint) {
            m_ShownAt = m_Now;
            m_ShownHints.push_back(hint->GetHintId());
        }
        m_ShownHint = hint ? hint->GetHintId() : -1;
    }

    std::optional<Click> Next()
    {
        if (m_Now - m_LastClick < m_GapMs)
            return std::nullopt;
        std::optional<Click> click;
        if (const DialogHint* hint = OpenHint()) {
            if (m_Now - m_ShownAt >= m_GapMs)
                click = OkOf(*hint);
        } else {
            click = m_Driver.Next();
        }
        if (click)
            m_LastClick = m_Now;
        return click;
    }

    // The hint windows that opened, in order.
    const std::vector<int32_t>& GetShownHints() const { return m_ShownHints; }

private:
    // The open hint, once it takes clicks; null when none is open.
    DialogHint* OpenHint() const
    {
        auto* hint = dynamic_cast<DialogHint*>(m_Scene.FindDialog(SceneGame::kHintDialog));
        return hint && hint->IsVisible() && hint->IsClickable() ? hint : nullptr;
    }

    static Click OkOf(const DialogHint& hint)
    {
        const auto* ok = dynamic_cast<const Qor2::Sprite*>(hint.FindChild("BUTTON_OK", true));
        EXPECT_NE(ok, nullptr);
        if (!ok)
            return {};
        return { ScreenCorner(*ok, ok->GetWidth() * 0.5f, ok->GetHeight() * 0.5f),
            "OK of hint " + std::to_string(hint.GetHintId()) };
    }

    SceneGameCareer& m_Scene;
    DayDriver& m_Driver;
    const int32_t m_GapMs;
    int32_t m_Now = 0;
    int32_t m_LastClick;
    // The hint that shows, from when; -1 while none does.
    int32_t m_ShownHint = -1;
    int32_t m_ShownAt = 0;
    std::vector<int32_t> m_ShownHints;
};

} // namespace WholeDayTesting
