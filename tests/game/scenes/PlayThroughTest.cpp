// A new player's way through the sample campaign, played headless by a
// scripted player who reads the game only through its public objects and
// gives it nothing but mouse and key input, as the window would: the start,
// the introductory day with the name question, day 0 of every restaurant
// (the later ones opened by the map's cheat), a purchase in the shop and the
// quit question. Its input is written as a replay file and given again to a
// second run with the same seed, which must leave the same saved profile.
#include "tests/game/scenes/PlayThroughSupport.h"

#include "engine/core/NumberText.h"
#include "engine/core/PropertyStore.h"
#include "engine/graphics/KeyCodes.h"
#include "engine/gui/Button.h"
#include "engine/gui/Switch.h"
#include "game/scenes/Calender.h"
#include "game/scenes/RestaurantSelection.h"
#include "game/scenes/SceneGameIntro.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/scenes/SceneShop.h"
#include "game/scenes/SpecialSwitch.h"
#include "game/shell/CareerKeys.h"
#include "game/world/DialogHint.h"
#include "game/shell/EventBar.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameScenes.h"
#include "game/scenes/QuitQuestion.h"
#include "game/world/MessageTask.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using PlayThrough::GameRun;
using WholeDayTesting::DayDriver;

const char* const kName = "Wren";
// Frames a phase may take before the run gives up on it (33 ms each).
constexpr int32_t kStartFrames = 90 * 1000 / PlayThrough::kFrameMs;
constexpr int32_t kDayFrames = 6 * 60 * 1000 / PlayThrough::kFrameMs;
constexpr int32_t kSceneFrames = 60 * 1000 / PlayThrough::kFrameMs;

// The screenshots and the replay go beside the test program's folder.
std::string OutputFolder()
{
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    if (program.filename() == "bin")
        program = program.parent_path();
    return (program / "playthrough").string();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// What a won day left, as its record told.
struct DayResult {
    int32_t restaurant = 0;
    int32_t money = 0;
    int32_t target = 0;
    int32_t expertTarget = 0;
    bool won = false;
    // Days won in a row at which the day's start raises the difficulty
    // (and starts the streak again).
    int32_t wonForHigherDifficulty = 0;
};

// The restaurant's own count of won days for a higher difficulty, or the
// game's default.
int32_t WonForHigherDifficulty(const BrunchleyPlayer& profile)
{
    Qor2::PropertyStore restaurant;
    EXPECT_TRUE(restaurant.LoadValidFile(CareerFileInDataFolder(profile.GetRestaurantDescriptionPath())));
    const char* const key = "levels_won_for_higher_difficulty";
    return restaurant.HasProperty(key) ? Qor2::StringToInt(restaurant.GetPropertyString(key))
                                       : GetConstantInteger("LEVELS_WON_FOR_HIGHER_DIFFICULTY");
}

// The scripted player.
class Player {
public:
    explicit Player(GameRun& run)
        : m_Run(run)
    {
    }

    BrunchleyPlayer* Profile() const { return GetCurrentPlayer(); }

    // From the splash to the introductory day's level.
    void Start()
    {
        ASSERT_TRUE(m_Run.RunUntil([] { return IntroLevel() != nullptr; }, kStartFrames))
            << "no introductory day; scenes " << Scenes() << "\n"
            << m_Run.log;
        const std::vector<std::string> before(m_Run.scenes.begin(), m_Run.scenes.end() - 1);
        EXPECT_EQ(before, (std::vector<std::string> { "SCENE_SPLASH", "SCENE_LOAD", "SCENE_SNOWFLAKE" }));
    }

    // The introductory day to its end: the name typed at the question.
    void PlayIntroduction()
    {
        ASSERT_TRUE(m_Run.RunUntil([] { return CareerLevel() != nullptr; }, kDayFrames,
            [this] {
                if (AnswerNameQuestion() || DismissHint() || ServeTheIntroGuest())
                    return;
                Serve(IntroLevel());
            }))
            << "the introductory day does not end; scenes " << Scenes() << "; " << IntroState() << "\n"
            << m_Run.log;
        EXPECT_TRUE(m_NameTyped)
            << "the introductory day asked no name: its script has no \"qSayAskName\" question yet";
    }

    // The day of the career scene, served to its end; then the map.
    void PlayCareerDay(int32_t restaurant)
    {
        SceneGameCareer* career = g_SceneGameCareer;
        ASSERT_TRUE(career && CareerLevel());
        ASSERT_EQ(Profile()->GetCurrentRestaurantIndex(), restaurant);
        ASSERT_EQ(Profile()->GetCurrentDayIndex(), 0);
        m_CounterGuestUnclickable = false;
        DayResult result;
        result.restaurant = restaurant;
        result.wonForHigherDifficulty = WonForHigherDifficulty(*Profile());
        // The record of an earlier day stays until this one ends.
        const boost::shared_ptr<EndLevelInfo> earlier = career->GetEndLevelInfo();
        int32_t busiest = -1;
        RenderTesting::Picture busiestPicture;
        const bool ended = m_Run.RunUntil(
            [&] { return career->GetEndLevelInfo() && career->GetEndLevelInfo() != earlier; }, kDayFrames,
            [&] {
                const int32_t load = Load();
                if (load > busiest) {
                    busiest = load;
                    busiestPicture = PlayThrough::DrawPicture(*m_Run.game);
                }
                if (!DismissHint())
                    Serve(CareerLevel());
                m_CounterGuestUnclickable = m_CounterGuestUnclickable || CounterGuestWithoutArea();
            });
        ASSERT_TRUE(ended) << "day 0 of restaurant " << restaurant << " does not end\n" << m_Run.log;
        const EndLevelInfo& record = *career->GetEndLevelInfo();
        result.won = record.m_Won;
        result.money = record.m_Money;
        result.target = record.m_Target;
        result.expertTarget = record.m_ExpertTarget;
        days.push_back(result);
        m_Run.Screenshot("busiest-restaurant-" + std::to_string(restaurant), busiestPicture);
        EXPECT_TRUE(result.won) << "day 0 of restaurant " << restaurant << " lost: " << result.money << " of "
                                << result.target
                                << (m_CounterGuestUnclickable
                                           ? "; a waiting counter guest had no area to click (highlight of no size), "
                                             "so only table groups could be served"
                                           : "");
        ASSERT_NO_FATAL_FAILURE(ArriveAtTheMap());
    }

    // Shift+F5, then the map's word that opens every restaurant.
    void OpenEverything()
    {
        // The game reads Shift when it handles F5's release, in the frame
        // after: Shift is let go a frame later, as by a hand.
        m_Run.input->KeyDown(Qor2::KEY_SHIFT);
        m_Run.input->Tap(Qor2::KEY_F1 + 4);
        m_Run.Frame();
        m_Run.input->KeyUp(Qor2::KEY_SHIFT);
        m_Run.Frame();
        m_Run.input->TypeOnKeys("openup");
        ASSERT_TRUE(m_Run.RunUntil([this] { return Profile()->m_LastRestaurantIdx == kNumRestaurants - 1; }, 30))
            << "the cheat did not open the restaurants\n"
            << m_Run.log;
        ASSERT_TRUE(m_Run.RunUntil([] { return Map()->GetRestaurantSelection()->GetSwitch(4)->IsEnabled(); }, 30));
    }

    // On the map: the restaurant, its first day, the start button.
    void StartFirstDayOf(int32_t restaurant)
    {
        SceneInterstitial* map = Map();
        Qor2::Switch* pick = map->GetRestaurantSelection()->GetSwitch(restaurant);
        ASSERT_TRUE(pick && pick->IsEnabled());
        ClickMiddle(*pick);
        ASSERT_TRUE(m_Run.RunUntil([&] { return pick->IsChecked() && map->IsClickable(); }, kSceneFrames))
            << "restaurant " << restaurant << " is not picked";
        Settle();
        SpecialSwitch* day = map->GetCalender()->GetDaySwitch(0);
        ASSERT_TRUE(day && day->IsEnabled());
        if (!day->IsChecked()) {
            ClickMiddle(*day);
            ASSERT_TRUE(m_Run.RunUntil([&] { return day->IsChecked(); }, kSceneFrames)) << "day 0 is not picked";
            Settle();
        }
        auto* start = dynamic_cast<Qor2::Button*>(map->FindChild("BUTTON_START", true));
        ASSERT_TRUE(start && start->IsEnabled());
        ClickMiddle(*start);
        ASSERT_TRUE(m_Run.RunUntil([] { return CareerLevel() != nullptr; }, kSceneFrames))
            << "day 0 of restaurant " << restaurant << " does not start\n"
            << m_Run.log;
    }

    // The shop from the map; the cheapest upgrade it offers is bought.
    void BuyCheapestUpgrade()
    {
        SceneInterstitial* map = Map();
        auto* shopButton = dynamic_cast<Qor2::Button*>(map->FindChild("BUTTON_SHOP", true));
        ASSERT_TRUE(shopButton && shopButton->IsEnabled()) << "the shop is closed";
        // The map's buttons come in after the day's record: the button is
        // clicked once it has come to rest.
        float lastY = -1.0f;
        int32_t still = 0;
        m_Run.RunUntil(
            [&] {
                still = shopButton->GetY() == lastY ? still + 1 : 0;
                lastY = shopButton->GetY();
                return still >= 15 && shopButton->GetY() < 600.0f;
            },
            kSceneFrames);
        ClickMiddle(*shopButton);
        auto* shop = dynamic_cast<SceneShop*>(g_SceneShop);
        ASSERT_TRUE(shop);
        ASSERT_TRUE(m_Run.RunUntil([shop] { return IsShown(shop) && shop->IsClickable(); }, kSceneFrames))
            << "no shop\n"
            << m_Run.log;
        Settle();
        const std::vector<int32_t> prices = SceneShop::ReadCurrentPrices(*Profile());
        int32_t cheapest = -1;
        for (int32_t i = 0; i < static_cast<int32_t>(prices.size()) && i < SceneShop::kUpgrades; ++i) {
            Qor2::Button* buy = shop->GetBuyButton(i);
            if (buy && buy->IsEnabled() && (cheapest < 0 || prices[i] < prices[cheapest]))
                cheapest = i;
        }
        if (cheapest < 0) {
            ADD_FAILURE() << "nothing to buy with " << Profile()->m_DecorationCredits
                          << " credits: no day was won for them";
            return;
        }
        creditsBeforeShop = Profile()->m_DecorationCredits;
        price = prices[cheapest];
        boughtRestaurant = shop->GetRestaurant();
        boughtUpgrade = cheapest;
        ClickMiddle(*shop->GetBuyButton(cheapest));
        ASSERT_TRUE(m_Run.RunUntil([&] { return Profile()->HasUpgradeByIdx(boughtRestaurant, cheapest); }, 30))
            << "the purchase did not take";
        Settle();
    }

    // The window's close button, then yes to the quit question.
    void Quit()
    {
        m_Run.input->RequestClose();
        DialogYesNo* question = nullptr;
        ASSERT_TRUE(m_Run.RunUntil(
            [&] {
                Qor2::Scene* shown = m_Run.game->GetSceneManager()->GetShownScene();
                question = shown ? dynamic_cast<DialogYesNo*>(shown->FindDialog(kQuitQuestionName)) : nullptr;
                return question && question->GetYesButton() && question->IsClickable();
            },
            kSceneFrames))
            << "no quit question";
        Settle();
        ClickMiddle(*question->GetYesButton());
        m_Run.RunUntil([] { return false; }, 30);
        EXPECT_FALSE(m_Run.game->IsRunning()) << "yes does not end the run";
    }

    std::vector<DayResult> days;
    int32_t creditsBeforeShop = 0;
    int32_t price = 0;
    int32_t boughtRestaurant = -1;
    int32_t boughtUpgrade = -1;

private:
    static bool IsShown(const Qor2::Scene* scene)
    {
        return g_Application && g_Application->GetSceneManager()->GetShownScene() == scene;
    }

    static Level* IntroLevel()
    {
        auto* intro = dynamic_cast<SceneGameIntro*>(g_SceneGameIntro);
        return intro && IsShown(intro) ? intro->GetLevel() : nullptr;
    }

    static Level* CareerLevel()
    {
        return g_SceneGameCareer && IsShown(g_SceneGameCareer) ? g_SceneGameCareer->GetLevel() : nullptr;
    }

    static SceneInterstitial* Map() { return dynamic_cast<SceneInterstitial*>(g_SceneInterstitial); }

    std::string Scenes() const
    {
        std::string names;
        for (const std::string& name : m_Run.scenes)
            names += name + " ";
        return names;
    }

    void ArriveAtTheMap()
    {
        SceneInterstitial* map = Map();
        ASSERT_TRUE(map);
        ASSERT_TRUE(m_Run.RunUntil([map] { return IsShown(map) && map->IsClickable(); }, kSceneFrames * 4))
            << "no map after the day; scenes " << Scenes() << "\n"
            << m_Run.log;
        Settle();
    }

    // A second of frames, for what moves in to come to rest.
    void Settle()
    {
        m_Run.RunUntil([] { return false; }, 30);
    }

    // A click on the screen's part of the sprite nearest its middle (a
    // strip that rests at the screen's edge shows only part of its buttons).
    // What moves in after a day (the map's strip) is waited for.
    void ClickMiddle(const Qor2::Sprite& sprite)
    {
        std::optional<WholeDayTesting::ScreenPoint> at;
        m_Run.RunUntil(
            [&] {
                at = WholeDayTesting::FindPoint(sprite, [&sprite](float x, float y) { return sprite.IsInside(x, y); });
                return at.has_value();
            },
            kSceneFrames);
        EXPECT_TRUE(at) << sprite.GetName() << " is off screen";
        if (at)
            m_Run.input->Click(at->x, at->y);
    }

    // A counter guest waiting for service whose highlight has no size: no
    // click can reach the group.
    static bool CounterGuestWithoutArea()
    {
        if (!g_PeopleManager)
            return false;
        for (const auto& group : g_PeopleManager->GetGroups()) {
            if (group->IsTableGroup() || !WholeDayTesting::IsWaitingForService(*group) || group->GetMembers().empty())
                continue;
            const HLObject* highlight = group->GetMembers().front()->GetHighlight();
            if (highlight && (highlight->GetWidth() <= 0.0f || highlight->GetHeight() <= 0.0f))
                return true;
        }
        return false;
    }

    // How busy the restaurant is: its guests and what the heroine carries.
    static int32_t Load()
    {
        int32_t load = 0;
        if (g_PeopleManager) {
            for (const auto& group : g_PeopleManager->GetGroups())
                load += static_cast<int32_t>(group->GetMembers().size());
        }
        if (g_WorkerTray)
            load += static_cast<int32_t>(g_WorkerTray->GetItems().size());
        return load;
    }

    // Where the introductory day stands, for a failure's message.
    std::string IntroState() const
    {
        std::ostringstream state;
        state << "name typed " << m_NameTyped;
        B2Person* heroine = g_PeopleManager ? g_PeopleManager->GetNorla() : nullptr;
        const auto* message = heroine ? dynamic_cast<const MessageTask*>(heroine->GetCurrentTask()) : nullptr;
        if (message) {
            const DialogYesNo* balloon = message->GetBalloon();
            state << ", the heroine says \"" << message->GetKind() << "\"";
            if (balloon)
                state << " (balloon visible " << balloon->IsVisible() << ", clickable " << balloon->IsClickable()
                      << ")";
        }
        if (Level* level = IntroLevel())
            state << ", money " << level->GetStatistics().m_Score;
        return state.str();
    }

    // The heroine's name question: the name typed on the keys, then Enter.
    bool AnswerNameQuestion()
    {
        B2Person* heroine = g_PeopleManager ? g_PeopleManager->GetNorla() : nullptr;
        const auto* message = heroine ? dynamic_cast<const MessageTask*>(heroine->GetCurrentTask()) : nullptr;
        const DialogYesNo* balloon = message ? message->GetBalloon() : nullptr;
        if (m_NameTyped || !balloon || message->GetKind() != MessageTask::kAskName)
            return false;
        // Keys go to the edit once the balloon has faded in.
        if (!balloon->IsVisible() || !balloon->IsClickable())
            return true;
        m_Run.input->TypeOnKeys(kName);
        m_Run.input->Tap(Qor2::KEY_ENTER);
        m_NameTyped = true;
        return true;
    }

    // The introductory day's guest: the coffee made, brought, and the pay
    // taken at the register, by what the day shows. A click once a second
    // while the heroine is idle (a click while she speaks only closes her
    // balloon); false when there is nothing to click.
    bool ServeTheIntroGuest()
    {
        Level* level = IntroLevel();
        auto* intro = dynamic_cast<SceneGameIntro*>(g_SceneGameIntro);
        const EventBar* lesson = intro ? intro->GetHud().GetEventBar() : nullptr;
        B2Person* heroine = g_PeopleManager ? g_PeopleManager->GetNorla() : nullptr;
        if (!level || !lesson || !lesson->IsActive() || !heroine || !heroine->IsIdle()
            || m_Run.frame < m_NextIntroClick)
            return false;
        const auto click = WholeDayTesting::NextIntroClick(*level, lesson->GetProgress());
        if (!click)
            return false;
        m_NextIntroClick = m_Run.frame + 30;
        m_Run.input->Click(click->at.x, click->at.y);
        return true;
    }

    // An open hint is closed with its OK once it takes clicks. A hint shows
    // once, so its number tells the windows apart (a new one may take the
    // memory of the last).
    bool DismissHint()
    {
        Qor2::Scene* shown = m_Run.game->GetSceneManager()->GetShownScene();
        auto* hint = shown ? dynamic_cast<DialogHint*>(shown->FindDialog(SceneGame::kHintDialog)) : nullptr;
        if (!hint)
            return false;
        auto* ok = dynamic_cast<Qor2::Button*>(hint->FindChild("BUTTON_OK", true));
        if (ok && hint->IsClickable() && hint->GetHintId() != m_ClosedHint) {
            m_ClosedHint = hint->GetHintId();
            ClickMiddle(*ok);
        }
        return true;
    }

    void Serve(Level* level)
    {
        if (!level || level->IsDayEnded())
            return;
        if (!m_Driver || m_DriverLevel != level) {
            m_Driver = std::make_unique<DayDriver>(*level);
            m_DriverLevel = level;
        }
        if (const std::optional<WholeDayTesting::Click> click = m_Driver->Next())
            m_Run.input->Click(click->at.x, click->at.y);
    }

    GameRun& m_Run;
    std::unique_ptr<DayDriver> m_Driver;
    const Level* m_DriverLevel = nullptr;
    int32_t m_ClosedHint = -1;
    bool m_NameTyped = false;
    bool m_CounterGuestUnclickable = false;
    int32_t m_NextIntroClick = 0;
};

// The saved player files of a run: the index and each player's file.
std::map<std::string, std::string> SavedFiles(const GameRun& run)
{
    std::map<std::string, std::string> files;
    const std::string index = run.folders.PlayerIndexPath();
    if (index.empty())
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(index).parent_path()))
        files[entry.path().filename().string()] = ReadFile(entry.path().string());
    return files;
}

boost::shared_ptr<BrunchleyPlayer> SavedPlayer(const GameRun& run, const std::string& name)
{
    Qor2::PlayerManager reader(run.game->GetPlayerManager()->GetVersion());
    reader.LoadIndex();
    const int32_t index = reader.FindPlayer(name);
    return index < 0 ? nullptr : boost::dynamic_pointer_cast<BrunchleyPlayer>(reader.GetPlayers()[index]);
}

// The played run's saved player files, kept for the replay to compare.
std::string SavedCopyFolder()
{
    return OutputFolder() + "/saved";
}

std::string ReplayPath()
{
    return OutputFolder() + "/input.replay";
}

TEST(PlayThrough, ANewPlayerWinsTheFirstDayOfEveryRestaurantShopsAndQuits)
{
    const std::string output = OutputFolder();
    std::filesystem::remove_all(output);
    const std::string replayPath = ReplayPath();
    {
        GameRun run("playthrough", output);
        ASSERT_TRUE(run.started) << run.log;
        Player player(run);
        ASSERT_NO_FATAL_FAILURE(player.Start());
        ASSERT_NO_FATAL_FAILURE(player.PlayIntroduction());
        ASSERT_NO_FATAL_FAILURE(player.PlayCareerDay(0));
        ASSERT_NO_FATAL_FAILURE(player.OpenEverything());
        for (int32_t restaurant = 1; restaurant < kNumRestaurants; ++restaurant) {
            ASSERT_NO_FATAL_FAILURE(player.StartFirstDayOf(restaurant));
            ASSERT_NO_FATAL_FAILURE(player.PlayCareerDay(restaurant));
        }
        ASSERT_NO_FATAL_FAILURE(player.BuyCheapestUpgrade());
        ASSERT_NO_FATAL_FAILURE(player.Quit());
        run.End();
        ASSERT_TRUE(Qor2::WriteInputReplay(replayPath, run.posted));

        ASSERT_FALSE(run.folders.PlayerIndexPath().empty()) << "no players.plrs";
        const std::string name = player.Profile() ? player.Profile()->GetName() : std::string();
        EXPECT_EQ(name, kName);
        const boost::shared_ptr<BrunchleyPlayer> saved = SavedPlayer(run, name);
        ASSERT_TRUE(saved) << "the saved index lacks " << name;
        EXPECT_TRUE(saved->m_SeenIntro);
        int32_t earned = 0;
        int32_t streak = 0;
        for (const DayResult& day : player.days) {
            EXPECT_GE(saved->m_CareerScores[day.restaurant][0], day.target) << "restaurant " << day.restaurant;
            if (day.won) {
                EXPECT_EQ(saved->m_CareerScores[day.restaurant][0], day.money) << "restaurant " << day.restaurant;
            }
            // A first win earns a credit, and one more at the expert target.
            earned += (day.money >= day.target ? 1 : 0) + (day.money >= day.expertTarget ? 1 : 0);
            // A day that opens on a long enough streak steps the automatic
            // difficulty up (at the top step too) and starts the streak
            // again; a lost day ends it.
            streak = streak >= day.wonForHigherDifficulty ? 0 : streak;
            streak = day.won ? streak + 1 : 0;
        }
        EXPECT_EQ(player.creditsBeforeShop, earned);
        EXPECT_EQ(saved->m_DecorationCredits, earned - player.price);
        EXPECT_TRUE(saved->HasUpgradeByIdx(player.boughtRestaurant, player.boughtUpgrade));
        EXPECT_EQ(saved->m_Statistics.m_LevelsInARowWon, streak);
        EXPECT_EQ(player.days.size(), static_cast<size_t>(kNumRestaurants));
        std::filesystem::create_directories(SavedCopyFolder());
        for (const auto& [file, bytes] : SavedFiles(run)) {
            std::ofstream copy(SavedCopyFolder() + "/" + file, std::ios::binary);
            copy << bytes;
            EXPECT_TRUE(copy.good()) << file;
        }
        for (const char* scene : { "SCENE_SPLASH", "SCENE_LOAD", "SCENE_SNOWFLAKE", "SCENE_GAME_INTRO",
                 "SCENE_GAME_CAREER", "SCENE_INTERSTITIAL", "SCENE_SHOP" }) {
            EXPECT_NE(std::find(run.scenes.begin(), run.scenes.end(), scene), run.scenes.end()) << scene;
            EXPECT_TRUE(std::any_of(run.shots.begin(), run.shots.end(),
                [scene](const std::string& shot) { return shot.find(scene) != std::string::npos; }))
                << "no screenshot of " << scene;
        }
    }
}

// The played run's input from its file, at the same frames, with the same
// seed, in a game of its own: the same saved profile comes out.
TEST(PlayThroughReplay, TheRecordedInputGivenAgainLeavesTheSameSavedPlayerFiles)
{
    std::map<std::string, std::string> playedFiles;
    if (std::filesystem::is_directory(SavedCopyFolder())) {
        for (const auto& entry : std::filesystem::directory_iterator(SavedCopyFolder()))
            playedFiles[entry.path().filename().string()] = ReadFile(entry.path().string());
    }
    ASSERT_FALSE(playedFiles.empty()) << "no saved files of a played run: PlayThrough runs first";
    std::vector<Qor2::ReplayStep> steps;
    ASSERT_TRUE(Qor2::ReadInputReplay(ReplayPath(), steps));
    ASSERT_FALSE(steps.empty());
    GameRun replay("replay", std::string());
    ASSERT_TRUE(replay.started) << replay.log;
    size_t next = 0;
    const int32_t lastFrame = steps.back().frame + kSceneFrames;
    while (replay.game->IsRunning() && replay.frame <= lastFrame) {
        for (; next < steps.size() && steps[next].frame <= replay.frame; ++next)
            replay.input->Post(steps[next].event);
        replay.Frame();
    }
    EXPECT_FALSE(replay.game->IsRunning()) << "the replay does not quit";
    replay.End();
    const std::map<std::string, std::string> replayedFiles = SavedFiles(replay);
    ASSERT_FALSE(replayedFiles.empty()) << "the replay saved no players";
    EXPECT_EQ(replayedFiles, playedFiles);
}

} // namespace
