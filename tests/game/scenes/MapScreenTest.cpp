/*
 * Tests the map between the days: the calendar, the restaurant strip, the buttons, the result
 * panel laid over them and the scripts that animate them. A test sets the player's position, hands
 * the map an end-of-day record or none, and shows or refreshes it; the parts then take their state
 * from the two together. Clicks go through the scene as the window would send them, while script
 * functions are replaced or counted in the engine's Lua state to see what the map calls. Without a
 * record the parts stand in place, and with one they wait off screen until the panel ends or the
 * player picks a day.
 */
#include "tests/game/scenes/SampleScenesFixture.h"

#include "engine/core/Lua.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Switch.h"
#include "engine/media/ModifierParticles.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/SoundNode.h"
#include "game/scenes/Background.h"
#include "game/scenes/Calender.h"
#include "game/scenes/DayPanel.h"
#include "game/scenes/EndLevelInfo.h"
#include "game/scenes/EndLevelOverlay.h"
#include "game/scenes/RestaurantSelection.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/scenes/SpecialSwitch.h"
#include "game/script/ScriptManager.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameScenes.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// How the map is reached: without a finished day, or after one that was won, lost, or won so that
// it opened the next restaurant.
enum class Record { NONE, WON, LOST, OPENS_NEXT };

// The game's scenes as the program makes them, with the map scripts, over
// the sample data and a new player; frames on the fake clock, input as the
// window sends it.
class MapScreen : public GameDialogTesting::SampleScenesFixture {
protected:
    // The base makes the scenes and the player; without either of them no test here can run, so
    // both are asserted.
    void SetUp() override
    {
        SampleScenesFixture::SetUp();
        if (HasFatalFailure())
            return;
        map = dynamic_cast<SceneInterstitial*>(g_SceneInterstitial);
        ASSERT_TRUE(map && GetCurrentPlayer());
    }

    static BrunchleyPlayer& Player() { return *GetCurrentPlayer(); }

    // The furthest position first, so the current one never raises it.
    static void SetProfile(int32_t restaurant, int32_t day, int32_t furthestRestaurant, int32_t furthestDay)
    {
        Player().m_LastRestaurantIdx = furthestRestaurant;
        Player().m_LastDayIdx = furthestDay;
        Player().SetCurrentRestaurantIndex(restaurant);
        Player().SetCurrentDayIndex(day);
    }

    // Gives null for NONE, which the map takes as no finished day. OPENS_NEXT counts as won too,
    // since anything but LOST does.
    static boost::shared_ptr<EndLevelInfo> MakeRecord(Record kind, int32_t restaurant, int32_t day)
    {
        if (kind == Record::NONE)
            return nullptr;
        auto record = boost::make_shared<EndLevelInfo>();
        record->m_Won = kind != Record::LOST;
        record->m_OpensNextRestaurant = kind == Record::OPENS_NEXT;
        record->m_Restaurant = restaurant;
        record->m_Day = day;
        // Against a target of 500, 600 wins without reaching the expert target of 900, and 200
        // loses.
        record->m_Money = record->m_Won ? 600 : 200;
        record->m_Target = 500;
        record->m_ExpertTarget = 900;
        return record;
    }

    Qor2::Scene* Current() const { return game->GetSceneManager()->GetShownScene(); }

    // Frames until the condition holds, at most a minute of game time.
    // The loader thread works in real time: a frame waits for what is queued,
    // as a scene switch waits for its sections.
    bool RunUntil(const std::function<bool()>& condition)
    {
        for (int32_t i = 0; i < 3000; ++i) {
            // The fake clock does not move the loader thread, so without this wait a minute of
            // frames could pass before the pictures are there.
            if (!game->GetResourceManager()->IsLoadingDone())
                game->GetResourceManager()->WaitForLoading();
            Frame();
            if (condition())
                return true;
        }
        return false;
    }

    // The map shown as the game shows it, taking input.
    void ShowMap(const boost::shared_ptr<EndLevelInfo>& record = nullptr)
    {
        // The record has to be set before the switch, because the map reads it when it is shown.
        map->SetEndLevelInfo(record);
        game->GetSceneManager()->SetTransition("TRANSITION_ALPHA");
        game->GetSceneManager()->SetNextScene(map);
        // Waits until the map takes input, so a test may click right after this call. With a
        // record, the panel is still running then.
        ASSERT_TRUE(RunUntil([this] { return Current() == map && map->IsClickable(); }));
    }

    // Runs a chunk in the engine's script state; its error fails the test.
    void RunLua(const std::string& code)
    {
        lua_State* raw = game->GetLua()->Raw();
        // A failing chunk leaves its message on top of the stack; it is popped after it was
        // reported, so that the stack stays level.
        if (luaL_dostring(raw, code.c_str()) != 0) {
            ADD_FAILURE() << lua_tostring(raw, -1);
            lua_pop(raw, 1);
        }
    }

    // A global that is not set reads as 0, because Lua turns nil into 0 here. A check for zero
    // calls therefore needs CountCalls to have run first.
    double LuaNumber(const char* global)
    {
        lua_State* raw = game->GetLua()->Raw();
        lua_getglobal(raw, global);
        const double value = lua_tonumber(raw, -1);
        lua_pop(raw, 1);
        return value;
    }

    std::string LuaText(const char* global)
    {
        lua_State* raw = game->GetLua()->Raw();
        lua_getglobal(raw, global);
        // Copied before the pop, since Lua may free the text once it has left the stack. Numbers
        // count as strings here, and other values give an empty text.
        const std::string text = lua_isstring(raw, -1) ? lua_tostring(raw, -1) : "";
        lua_pop(raw, 1);
        return text;
    }

    // Wraps a map script function so that it counts its calls in
    // "<name>Calls"; with run false the original does not run.
    void CountCalls(const std::string& name, bool run = true)
    {
        // For "moveButtons" this sets moveButtonsCalls to 0 and puts a new function under the old
        // name, which counts and then passes its arguments and results through. The original is
        // kept in a local of the chunk. A dotted name such as "restaurant0.initialize" puts the
        // counter into that table, where LuaNumber does not find it. Running the script that
        // defines the function again would drop the wrapper.
        RunLua(name + "Calls = 0; local original = " + name + "; " + name + " = function(...) " + name
            + "Calls = " + name + "Calls + 1; " + (run ? "if original then return original(...) end " : "") + "end");
    }

    // Null when the part is missing or has another type, so the result is asserted before it is
    // used where a test depends on it.
    template <class T> T* Part(const char* name) const { return dynamic_cast<T*>(map->FindChild(name, true)); }

    // Asks the map for its calendar and does not search the tree, so it still works after a script
    // took the calendar out.
    Calender& Days() const { return *map->GetCalender(); }
    RestaurantSelection& Strip() const { return *map->GetRestaurantSelection(); }

    SceneInterstitial* map = nullptr;
};

// Compares the image resource itself, so the picture has to be looked up in the map's own section.
bool ShowsPicture(const Qor2::Sprite& sprite, const char* picture)
{
    return sprite.GetResourceImage() == FindImage(picture, SceneInterstitial::kSection);
}

// One table checks what profile and record decide together: the start button's picture, the open
// and selected days, the selected restaurant and where the parts stand.
TEST_F(MapScreen, EachRecordStateGivesItsStartPictureCalendarSelectionAndPlaces)
{
    ShowMap();
    struct Row {
        const char* situation;
        int32_t restaurant, day, furthestRestaurant, furthestDay;
        Record record;
        int32_t recordRestaurant, recordDay;
        const char* picture;
        // The days that can be picked: one more than the furthest day in the furthest restaurant,
        // and ten in an earlier one.
        int32_t openDays;
    };
    // In the second row the profile stands on day 4 while the record tells of day 3, so days 0 to
    // 4 are open, which makes 5. In the last row the furthest position is 5, 10, beyond the last
    // restaurant, so restaurant 4 has its ten days open.
    const Row rows[] = {
        { "from the menu", 0, 3, 0, 3, Record::NONE, 0, 0, "BUTTON_BEGIN", 4 },
        { "after a won day, already advanced", 0, 4, 0, 4, Record::WON, 0, 3, "BUTTON_CONTINUE", 5 },
        { "after a lost day", 0, 3, 0, 3, Record::LOST, 0, 3, "BUTTON_PLAY_AGAIN", 4 },
        { "after opening the next restaurant", 1, 0, 1, 0, Record::OPENS_NEXT, 0, 9, "BUTTON_CONTINUE", 1 },
        { "after the career", 4, 0, 5, 10, Record::NONE, 0, 0, "BUTTON_BEGIN", 10 },
    };
    auto* start = Part<Qor2::Button>("BUTTON_START");
    auto* shop = Part<Qor2::Button>("BUTTON_SHOP");
    ASSERT_TRUE(start && shop);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        SetProfile(row.restaurant, row.day, row.furthestRestaurant, row.furthestDay);
        map->SetEndLevelInfo(MakeRecord(row.record, row.recordRestaurant, row.recordDay));
        // Takes over profile and record without another scene switch, so a single shown map serves
        // for the whole table.
        map->Refresh();
        // A record brings a panel, and the parts then start outside the screen: the calendar at
        // 800, the strip above the top by its own height, the shop button at 700.
        const bool away = row.record != Record::NONE;
        EXPECT_TRUE(ShowsPicture(*start, row.picture));
        EXPECT_EQ(Days().GetSelectedDay(), row.day);
        EXPECT_TRUE(Days().GetDaySwitch(row.day)->IsChecked());
        for (int32_t day = 0; day < 10; ++day)
            EXPECT_EQ(Days().GetDaySwitch(day)->IsEnabled(), day < row.openDays) << "day " << day;
        EXPECT_EQ(Strip().GetSelected(), row.restaurant);
        EXPECT_TRUE(Strip().GetSwitch(row.restaurant)->IsChecked());
        EXPECT_EQ(map->GetOverlay()->GetPanel() != nullptr, away);
        EXPECT_FLOAT_EQ(Days().GetX(), away ? 800.0f : 500.0f);
        EXPECT_FLOAT_EQ(Strip().GetY(), away ? -Strip().GetHeight() : 0.0f);
        EXPECT_FLOAT_EQ(shop->GetY(), away ? 700.0f : 546.0f);
    }
}

TEST_F(MapScreen, TheUnlockAnimationPlaysOnTheFirstChangeAfterOpeningARestaurantOnly)
{
    // Day 9 of restaurant 2 won: restaurant 3 is the furthest now.
    SetProfile(3, 0, 3, 0);
    // The record tells of restaurant 2 while the profile is already on 3, the restaurant to be
    // revealed.
    ShowMap(MakeRecord(Record::OPENS_NEXT, 2, 9));
    Qor2::Switch* opened = Strip().GetSwitch(3);
    ASSERT_TRUE(opened);
    // Nothing lies on the switch yet, so a child found later has to come from the reveal.
    ASSERT_EQ(opened->GetFirstChild(), nullptr);

    // Calls the handler itself, as a changed day would, so the test does not depend on the
    // calendar having come in.
    SceneInterstitial::OnDayChanged(static_cast<Qor2::GameNode*>(map), Days().GetDaySwitch(0));
    EXPECT_FALSE(Strip().GetModifiers().empty()) << "the reveal runs";
    EXPECT_NE(opened->GetFirstChild(), nullptr) << "its stand-in fades away";
    ASSERT_TRUE(RunUntil([&] { return Strip().GetModifiers().empty(); }));
    EXPECT_EQ(opened->GetFirstChild(), nullptr);
    EXPECT_FLOAT_EQ(opened->GetAlpha(), 1.0f);
    EXPECT_TRUE(opened->IsEnabled());

    // The same call once more, now without a record: no reveal may start.
    SceneInterstitial::OnDayChanged(static_cast<Qor2::GameNode*>(map), Days().GetDaySwitch(0));
    EXPECT_TRUE(Strip().GetModifiers().empty()) << "the record is gone with the first change";
    EXPECT_EQ(opened->GetFirstChild(), nullptr);
}

// Wrong calls from a script have to end in a Lua error that can be caught, not in a crash.
TEST_F(MapScreen, TheScriptClassesRefuseAMissingValueAndAPlainTable)
{
    ShowMap();
    for (const char* part : { "CALENDER", "RESTAURANT_SELECTION" }) {
        SCOPED_TRACE(part);
        // pcall turns the two wrong calls into messages kept in globals: one leaves out the value,
        // the other passes a plain table where the part belongs. Then the part is switched off,
        // asked, and switched on again, so that the next round and the last check find it on.
        RunLua(std::string("local part = scenes.SCENE_INTERSTITIAL:child('") + part + "')\n"
            + "local ok, e = pcall(function() part:setEnabled() end); noValue = e\n"
            + "ok, e = pcall(part.setEnabled, {}, true); plainTable = e\n"
            + "part:setEnabled(false); answer = tostring(part:isEnabled()); part:setEnabled(true)");
        EXPECT_NE(LuaText("noValue").find("value expected"), std::string::npos) << LuaText("noValue");
        EXPECT_NE(LuaText("plainTable").find("not a C++ object"), std::string::npos) << LuaText("plainTable");
        // The strip answers its flag; the calendar always says it is on.
        EXPECT_EQ(LuaText("answer"), std::string(part) == "CALENDER" ? "true" : "false");
    }
    // The strip was switched off and on through the script, and its switches take clicks again.
    EXPECT_TRUE(Strip().GetSwitch(0)->IsClickable());
}

TEST_F(MapScreen, TheShopButtonOpensFromTheThirdDayAndSparklesForAnAffordableUpgradeAfterABoughtOne)
{
    ShowMap();
    auto* shop = Part<Qor2::Button>("BUTTON_SHOP");
    ASSERT_TRUE(shop);
    struct Row {
        int32_t furthestRestaurant, furthestDay;
        bool open;
    };
    // Restaurant 1 on day 0 is open although its day number is small: an earlier restaurant
    // finished counts as more than two days.
    for (const Row& row : { Row { 0, 0, false }, Row { 0, 1, false }, Row { 0, 2, true }, Row { 1, 0, true } }) {
        SetProfile(0, 0, row.furthestRestaurant, row.furthestDay);
        map->Refresh();
        EXPECT_EQ(shop->IsEnabled(), row.open) << row.furthestRestaurant << ", " << row.furthestDay;
    }

    // The first upgrade (1 credit) is bought; the second costs 2.
    SetProfile(0, 2, 0, 2);
    // With the first upgrade bought, the next one decides: 1 credit is less than its price of 2,
    // and 2 credits are just enough.
    Player().m_Upgrades[0][0].unlocked = true;
    Player().m_DecorationCredits = 1;
    map->UpdateButtonHighlights();
    EXPECT_EQ(map->GetHighlightFlags(), 0) << "nothing left at 1 credit";
    Player().m_DecorationCredits = 2;
    map->UpdateButtonHighlights();
    EXPECT_EQ(map->GetHighlightFlags(), SceneInterstitial::kShopHighlight);
    // 199 frames of 20 ms are 3980 ms, and one more makes the 4000 ms at which the highlight goes
    // out.
    Frames(199);
    EXPECT_EQ(map->GetHighlightFlags(), SceneInterstitial::kShopHighlight) << "at 3980 ms";
    Frame();
    EXPECT_EQ(map->GetHighlightFlags(), 0) << "over after 4000 ms";
}

TEST_F(MapScreen, TheCalendarOpensTheDaysReachedAndMarksTheDone)
{
    ShowMap();
    struct Row {
        const char* situation;
        int32_t restaurant, furthestRestaurant, furthestDay;
        int32_t openDays, doneDays;
    };
    // A day counts as done when it lies before the furthest one. With the furthest day 4, days 0
    // to 4 are open, which makes 5, and days 0 to 3 are done, which makes 4. In an earlier
    // restaurant, and after the career, the ten are both open and done.
    const Row rows[] = {
        { "a new profile", 0, 0, 0, 1, 0 },
        { "the furthest restaurant", 1, 1, 4, 5, 4 },
        { "an earlier restaurant", 0, 2, 5, 10, 10 },
        { "after the career", 4, 5, 10, 10, 10 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        // The current day is 0 in each row, whatever was reached, which is why day 0 is expected
        // to be checked below.
        SetProfile(row.restaurant, 0, row.furthestRestaurant, row.furthestDay);
        map->Refresh();
        for (int32_t day = 0; day < 10; ++day) {
            EXPECT_EQ(Days().GetDaySwitch(day)->IsEnabled(), day < row.openDays) << "day " << day;
            EXPECT_EQ(Days().GetDayBackground(day)->IsVisible(), day < row.doneDays) << "day " << day;
        }
        EXPECT_TRUE(Days().GetDaySwitch(0)->IsChecked());
    }
}

TEST_F(MapScreen, ADayAnswersOnlyInsideItsSquareBordersExcluded)
{
    ShowMap();
    const SpecialSwitch& day = *Days().GetDaySwitch(2);
    // The switch is asked in screen coordinates, so the offsets of the table are added to where
    // its corner lies on the screen.
    const Qor2::Point_t<float> origin = day.LocalToScreen(0.0f, 0.0f);
    struct Row {
        float dx, dy;
        bool hit;
    };
    // The square runs from 10 to 40 on both axes: 10.5 and 39.5 hit, 10 and 40 do not. The last
    // two rows lie outside on both axes at once.
    const Row rows[] = { { 10.0f, 25.0f, false }, { 10.5f, 25.0f, true }, { 39.5f, 25.0f, true },
        { 40.0f, 25.0f, false }, { 25.0f, 10.0f, false }, { 25.0f, 10.5f, true }, { 25.0f, 40.0f, false },
        { 25.0f, 39.5f, true }, { 5.0f, 5.0f, false }, { 45.0f, 45.0f, false } };
    for (const Row& row : rows)
        EXPECT_EQ(day.IsInside(origin.x + row.dx, origin.y + row.dy), row.hit) << row.dx << ", " << row.dy;
}

// A mark hangs as a child on the day's background. It needs a target above zero that the score has
// reached.
TEST_F(MapScreen, ExpertMarksNeedAStoredTargetAndAFirstMarkArrivesLate)
{
    SetProfile(0, 4, 0, 4);
    // Day 1 was never won: no stored target, whatever the score.
    Player().m_CareerScores[0][1] = 500;
    // A target of 0 means that none was stored; without that rule any score would pass it.
    Player().m_CareerExpertScores[0][1] = 0;
    Player().m_CareerScores[0][2] = 500;
    Player().m_CareerExpertScores[0][2] = 300;
    // Day 3 reached its expert target just now.
    Player().m_CareerScores[0][3] = 950;
    // 950 passes 900, and the record below names this same day, so its mark is new and has to wait
    // for the panel.
    Player().m_CareerExpertScores[0][3] = 900;
    ShowMap(MakeRecord(Record::WON, 0, 3));
    EXPECT_EQ(Days().GetDayBackground(1)->GetFirstChild(), nullptr);
    EXPECT_NE(Days().GetDayBackground(2)->GetFirstChild(), nullptr);
    auto* mark = dynamic_cast<Qor2::Sprite*>(Days().GetDayBackground(3)->GetFirstChild());
    ASSERT_TRUE(mark);
    EXPECT_LT(mark->GetAlpha(), 1.0f);
    // 170 frames are 3400 ms, on top of what ShowMap ran; 30 more make it 4000 ms, and the fade
    // has ended.
    Frames(170);
    EXPECT_LT(mark->GetAlpha(), 1.0f) << "after 3500 ms it fades in";
    Frames(30);
    EXPECT_FLOAT_EQ(mark->GetAlpha(), 1.0f);

    // Reached before: the mark is there at once.
    auto record = MakeRecord(Record::WON, 0, 3);
    // With this flag the mark is old news, so nothing is faded although the record names the same
    // day.
    record->m_ExpertReachedBefore = true;
    map->SetEndLevelInfo(record);
    map->Refresh();
    // Looked up again, because the pointer from before the Refresh may no longer be the mark on
    // show.
    mark = dynamic_cast<Qor2::Sprite*>(Days().GetDayBackground(3)->GetFirstChild());
    ASSERT_TRUE(mark);
    EXPECT_FLOAT_EQ(mark->GetAlpha(), 1.0f);
}

TEST_F(MapScreen, TheMouseIndicatorAnimatesOnlyWhenItsStateChanges)
{
    // The mouse of day 3 is caught.
    SetProfile(0, 2, 0, 5);
    ASSERT_TRUE(Player().GetTrophyManager());
    // The catch is stored for the day the profile stands on, hence the move to day 2 before it and
    // back to day 0 after it.
    Player().GetTrophyManager()->CheckCaughtAllMice();
    SetProfile(0, 0, 0, 5);
    ShowMap();
    Qor2::Sprite& mouse = *Days().GetMouseIndicator();
    EXPECT_FALSE(mouse.IsVisible());

    // Neither day 0 nor day 1 has a caught mouse, so the state stays hidden and no animation may
    // start.
    ClickOn(*Days().GetDaySwitch(1));
    Frame();
    EXPECT_FALSE(mouse.IsVisible());
    EXPECT_TRUE(mouse.GetModifiers().empty()) << "hidden to hidden";

    ClickOn(*Days().GetDaySwitch(2));
    Frame();
    EXPECT_TRUE(mouse.IsVisible());
    EXPECT_FALSE(mouse.GetModifiers().empty()) << "the mouse shows up";
    // 400 ms let the arrival end, so the modifiers seen after the next click belong to the
    // departure.
    Frames(20);

    // The mouse has to stay visible while it leaves; hiding it at the click would cut its way off
    // short.
    ClickOn(*Days().GetDaySwitch(3));
    Frame();
    EXPECT_TRUE(mouse.IsVisible()) << "until it has run off";
    EXPECT_FALSE(mouse.GetModifiers().empty());
    Frames(20);
    EXPECT_FALSE(mouse.IsVisible());
}

TEST_F(MapScreen, TheStripOpensTheRestaurantsReachedAndTellsTheProgress)
{
    struct Row {
        int32_t furthestRestaurant, furthestDay, percent;
    };
    // Ten days in each of five restaurants make 50: position 2, 5 is 25 days and gives 50 percent,
    // 4, 9 is 49 days and gives 98, and 5, 10 gives 100 and not more.
    for (const Row& row : { Row { 0, 0, 0 }, Row { 2, 5, 50 }, Row { 4, 9, 98 }, Row { 5, 10, 100 } })
        EXPECT_EQ(RestaurantSelection::ProgressPercent(row.furthestRestaurant, row.furthestDay), row.percent);

    SetProfile(0, 0, 2, 5);
    ShowMap();
    auto* label = Part<Qor2::Label>("LABEL_PROGRESS");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetText().GetString(), "50% of the career done");
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Qor2::Switch& restaurant = *Strip().GetSwitch(i);
        EXPECT_FLOAT_EQ(restaurant.GetX(), 80.0f + 160.0f * static_cast<float>(i));
        // The furthest restaurant is 2, so switches 0 to 2 are open. A closed one is itself
        // invisible and carries its lock as a child.
        const bool open = i <= 2;
        EXPECT_EQ(restaurant.IsEnabled(), open);
        EXPECT_FLOAT_EQ(restaurant.GetAlpha(), open ? 1.0f : 0.0f);
        EXPECT_EQ(restaurant.GetFirstChild() != nullptr, !open) << "the lock";
    }
}

// A pick takes effect in stages: the selection at once, then the highlight and the calendar, and
// the background at the end. The scripts set the pace, so the old state has to stay whole until
// they call back.
TEST_F(MapScreen, APickKeepsTheOldHighlightUntilTheScriptUpdatesTheMapToIt)
{
    SetProfile(0, 0, 2, 5);
    ShowMap();
    Background& background = *map->GetBackground();
    ASSERT_EQ(background.GetRestaurant(), 0);
    // After one frame the selection is already 2, while the checked switch and the calendar still
    // belong to restaurant 0.
    ClickOn(*Strip().GetSwitch(2));
    Frame();
    EXPECT_EQ(Strip().GetSelected(), 2);
    EXPECT_TRUE(Strip().GetSwitch(0)->IsChecked());
    EXPECT_FALSE(Strip().GetSwitch(2)->IsChecked());
    EXPECT_EQ(Days().GetRestaurant(), 0);

    ASSERT_TRUE(RunUntil([&] { return Strip().GetSwitch(2)->IsChecked(); })) << "updateObjects";
    EXPECT_EQ(Days().GetRestaurant(), 2);
    // The calendar moves to the furthest day of the picked restaurant, not to the day 0 of the
    // profile.
    EXPECT_EQ(Days().GetSelectedDay(), 5) << "the furthest day of the furthest restaurant";
    ASSERT_TRUE(RunUntil([&] { return background.GetRestaurant() == 2; })) << "updateBackground";
    EXPECT_TRUE(ShowsPicture(background, "BACKGROUND2"));
    EXPECT_NE(background.FindChild("HOUSE", false), nullptr) << "restaurant 2's objects";
    // Looking around on the map may not change where the player stands.
    EXPECT_EQ(Player().GetCurrentRestaurantIndex(), 0) << "only a start moves the profile";
}

TEST_F(MapScreen, TheMapSetsOutARestaurantOnceWhileItStaysShown)
{
    // Wrapped before the map is first shown, so that the first call is counted as well.
    CountCalls("restaurant0.initialize");
    ShowMap();
    // The restaurant has not changed, so this may not call its initialize a second time.
    map->Refresh();
    lua_State* raw = game->GetLua()->Raw();
    lua_getglobal(raw, "restaurant0");
    // The counter is a field of the table restaurant0 and not a global, so it takes two steps to
    // read, and two values are popped.
    lua_getfield(raw, -1, "initializeCalls");
    const double calls = lua_tonumber(raw, -1);
    lua_pop(raw, 2);
    EXPECT_EQ(calls, 1.0);
}

TEST_F(MapScreen, AParticleStepNeedsASectionAndLoopsUnlessToldNot)
{
    ShowMap();
    // Stored in a Lua global, so the later chunks can name it as their target.
    RunLua("probe = scenes.SCENE_INTERSTITIAL:child('BACKGROUND'):newChildSprite({name = 'PROBE'})");
    auto* probe = Part<Qor2::Sprite>("PROBE");
    ASSERT_TRUE(probe);
    struct Row {
        const char* keys;
        // 0 stands for a step that goes on looping, and 1 for a single pass.
        int32_t loops; // -1: no particle step
    };
    const Row rows[] = {
        { "section = ''", -1 },
        { "section = 'interstitial'", 0 },
        { "section = 'interstitial', looped = true", 0 },
        { "section = 'interstitial', looped = false", 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        // Removes the steps of the row before, which would otherwise be found again below.
        probe->DetachAnimations();
        RunLua(std::string("local map = scenes.SCENE_INTERSTITIAL; map:beginAnimation(); ")
            + "map:addSequentialAnimation(nil, {target = probe, particle = 'PARTICLE_MAP_SMOKE', duration = 500, "
            + row.keys + "})");
        // Stays null when no particle step was added, which the check turns into the -1 of the
        // table.
        const Qor2::ModifierParticles* particles = nullptr;
        for (Qor2::Modifier* step : probe->GetAnimations()) {
            if (auto* found = dynamic_cast<Qor2::ModifierParticles*>(step))
                particles = found;
        }
        EXPECT_EQ(particles ? particles->GetLoops() : -1, row.loops);
    }

    // A faded sound: a node on the target whose fades follow its start, and
    // which stays when they are over.
    RunLua("local map = scenes.SCENE_INTERSTITIAL; map:beginAnimation(); map:addSequentialAnimation(nil, "
           "{target = probe, delSound = 'MAP_FIRE_LOOP', section = 'interstitial', fadeInTime = 100, "
           "maxVolTime = 100, fadeOutTime = 100})");
    // The sound is not a step of the probe: it gets a node of its own below it, which carries the
    // steps.
    auto* sound = dynamic_cast<Qor2::SoundNode*>(probe->GetFirstChild());
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetAnimations().size(), 4u) << "start, fade in, full volume, fade out";
    // 400 ms are more than the three spans of 100 ms together, so the steps are over while the
    // node remains.
    Frames(20);
    EXPECT_TRUE(sound->GetAnimations().empty());
    EXPECT_EQ(probe->GetFirstChild(), sound);
}

TEST_F(MapScreen, ABrokenRestaurantScriptIsReportedAndTheMapGoesOn)
{
    SetProfile(0, 0, 2, 5);
    ShowMap();
    // A copy of restaurant 2's script with a slip in it replaces the good one.
    std::ifstream good("script/transitions/Restaurant2.lua");
    // The script is read from the sample data, so the test breaks a copy and leaves the real file
    // as it is.
    std::stringstream text;
    text << good.rdbuf();
    std::string broken = text.str();
    const size_t table = broken.find("restaurant2 = {");
    ASSERT_NE(table, std::string::npos);
    // The text searched for is 15 characters long, so the extra brace lands right behind its
    // opening one and is never closed, which is a syntax error.
    broken.insert(table + 15, "{");
    const std::string path = ::testing::TempDir() + "Restaurant2.lua";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is run.
    std::ofstream(path) << broken;
    // Without this the good table would still be there after the failed load, and picking the
    // restaurant would work.
    RunLua("restaurant2 = nil");
    TestSupport::ClearShownMessageBoxes();
    EXPECT_FALSE(game->GetLua()->RunScriptFile(path));
    // Removed before the next assertion, which could leave the test and the file behind.
    std::remove(path.c_str());
    // Asserted, because the first box is read by index right after.
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(TestSupport::ShownMessageBoxes()[0].caption.find("Restaurant2.lua"), std::string::npos);

    // Restaurant 2 now has no script table: the map has to log that and go on taking input.
    ClickOn(*Strip().GetSwitch(2));
    Frames(30);
    EXPECT_TRUE(LogContains("restaurant2")) << m_Log;
    EXPECT_TRUE(map->IsClickable());

    // The other restaurants still move, and the days still answer.
    ClickOn(*Strip().GetSwitch(1));
    // Waits for calendar and background, since the two change at different times.
    ASSERT_TRUE(RunUntil([&] { return Days().GetRestaurant() == 1 && map->GetBackground()->GetRestaurant() == 1; }));
    ClickOn(*Days().GetDaySwitch(3));
    Frame();
    EXPECT_EQ(Days().GetSelectedDay(), 3);
}

// A script may take parts out of the tree while the map still holds them; the map has to go on
// using them without looking them up there.
TEST_F(MapScreen, PartsAScriptTakesOutLeaveTheMapWorking)
{
    SetProfile(0, 0, 1, 0);
    ShowMap();
    RunLua("local map = scenes.SCENE_INTERSTITIAL; map:child('DAY3'):removeFromParent(); "
           "map:child('REST2'):removeFromParent(); map:child('CALENDER'):removeFromParent()");
    Frames(2);
    EXPECT_EQ(map->FindChild("CALENDER", true), nullptr);
    map->Refresh();
    // Moves the profile from day 0 to day 1, so the calendar has a change to take in although it
    // is out of the tree.
    SceneInterstitial::OnCheat(map, SceneInterstitial::CHEAT_NEXT_DAY, "");
    ClickOn(*Strip().GetSwitch(0));
    Frames(30);
    EXPECT_EQ(Strip().GetSelected(), 0);
    // The calendar is off the screen but still follows the map: it shows the day that the cheat
    // moved to.
    EXPECT_EQ(Days().GetSelectedDay(), 1);
}

// The start animation is decoration. Without it the day has to begin all the same, and the log
// names the function that was not there.
TEST_F(MapScreen, WithoutATransitionScriptTheDayStartsAtOnce)
{
    SetProfile(0, 0, 0, 1);
    ShowMap();
    RunLua("transitionAnimation = nil");
    ClickOn(*Part<Qor2::Button>("BUTTON_START"));
    ASSERT_TRUE(RunUntil([this] { return Current() == g_SceneGameCareer; }));
    EXPECT_TRUE(LogContains("transitionAnimation"));
}

TEST_F(MapScreen, AFailingTransitionScriptIsReportedAndTheDayStartsAtOnce)
{
    SetProfile(0, 0, 0, 1);
    ShowMap();
    // This function exists but raises an error, so it goes a different way from a missing one: the
    // message is shown in a box.
    RunLua("transitionAnimation = function() error('the map is stuck') end");
    TestSupport::ClearShownMessageBoxes();
    ClickOn(*Part<Qor2::Button>("BUTTON_START"));
    ASSERT_TRUE(RunUntil([this] { return Current() == g_SceneGameCareer; }));
    // Asserted first, since the next line reads the first box.
    ASSERT_FALSE(TestSupport::ShownMessageBoxes().empty());
    EXPECT_NE(TestSupport::ShownMessageBoxes()[0].text.find("the map is stuck"), std::string::npos);
}

TEST_F(MapScreen, TheOverlayBringsTheMapAliveOnceAndNotForADeparture)
{
    SetProfile(0, 2, 0, 2);
    CountCalls("moveRestSelection");
    CountCalls("moveButtons");
    // Counted but not run, so a started day never leaves the map, and the test can look at what
    // happens there afterwards.
    CountCalls("transitionAnimation", false);

    // A day picked while the panel runs.
    ShowMap(MakeRecord(Record::WON, 0, 1));
    // Fetched before the click, because the pick below ends the overlay.
    DayPanel* panel = map->GetOverlay()->GetPanel();
    ASSERT_TRUE(panel);
    // Day 2 is selected, so a click on day 1 is a change of day and not a start. It brings the
    // strip and the buttons in at once, without waiting for the panel.
    ClickOn(*Days().GetDaySwitch(1));
    Frame();
    EXPECT_EQ(LuaNumber("moveRestSelectionCalls"), 1);
    EXPECT_EQ(LuaNumber("moveButtonsCalls"), 1);
    // 20 seconds let a panel that is still running reach its end, which may not bring the parts in
    // a second time.
    Frames(1000);
    EXPECT_EQ(LuaNumber("moveRestSelectionCalls"), 1) << "the panel's own end finds the overlay gone";
    EXPECT_EQ(LuaNumber("moveButtonsCalls"), 1);
    EXPECT_EQ(map->GetOverlay()->GetPanel(), nullptr);

    // A Refresh while a panel shows replaces it.
    map->SetEndLevelInfo(MakeRecord(Record::LOST, 0, 2));
    map->Refresh();
    panel = map->GetOverlay()->GetPanel();
    ASSERT_TRUE(panel);
    // Refreshed again with the first panel still up: the old one is marked for removal and a new
    // one stands in its place.
    map->Refresh();
    EXPECT_TRUE(panel->IsObsolete());
    EXPECT_NE(map->GetOverlay()->GetPanel(), panel);

    // A day started from the panel: a second click on its day once the
    // panel has brought the calendar in.
    RunLua("moveRestSelectionCalls = 0; moveButtonsCalls = 0");
    // The panel brings the calendar in before it ends, and from then on a day can be clicked. The
    // strip has not moved yet, which shows that the panel is still at work.
    ASSERT_TRUE(RunUntil([&] { return Days().GetX() == 500.0f; }));
    ASSERT_EQ(LuaNumber("moveRestSelectionCalls"), 0) << "the panel still runs";
    // Day 2 is the selected day, so this click starts it.
    ClickOn(*Days().GetDaySwitch(2));
    Frames(1000);
    EXPECT_EQ(LuaNumber("transitionAnimationCalls"), 1);
    // The map is being left, so the panel's end may not bring the strip and the buttons back in.
    EXPECT_EQ(LuaNumber("moveRestSelectionCalls"), 0);
    EXPECT_EQ(LuaNumber("moveButtonsCalls"), 0);
    EXPECT_FALSE(map->GetOverlay()->IsVisible());
}

TEST_F(MapScreen, APanelTheFactoryCannotMakeLeavesTheMapAliveAtOnce)
{
    // Gives the panel's blueprint a type that the factory does not know, so a lost day gets no
    // panel.
    game->GetDataManager()->GetBlueprint("DAY_LOST")->SetTypeName("NoSuchPanel");
    SetProfile(0, 2, 0, 2);
    for (const char* move : { "moveCalender", "moveRestSelection", "moveButtons" })
        CountCalls(move);
    // With nobody to bring the parts in later, the map has to do it itself, and once for each of
    // the three moves.
    ShowMap(MakeRecord(Record::LOST, 0, 2));
    EXPECT_EQ(map->GetOverlay()->GetPanel(), nullptr);
    for (const char* move : { "moveCalender", "moveRestSelection", "moveButtons" })
        EXPECT_EQ(LuaNumber((std::string(move) + "Calls").c_str()), 1) << move;
    // The scripts still ran through their wrappers, so the parts really arrive at their places.
    EXPECT_TRUE(RunUntil([&] { return Days().GetX() == 500.0f && Strip().GetY() == 0.0f; }));
}

TEST_F(MapScreen, TheCheatsOpenEverythingAndAdvanceTheDay)
{
    ShowMap();
    EXPECT_TRUE(SceneInterstitial::OnCheat(map, SceneInterstitial::CHEAT_OPEN_ALL, ""));
    // The cheat opens everything up to the last day of the last restaurant, which is 49 of 50 days
    // and so 98 percent, not a finished career.
    EXPECT_EQ(Part<Qor2::Label>("LABEL_PROGRESS")->GetText().GetString(), "98% of the career done");
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(Strip().GetSwitch(i)->IsEnabled()) << i;

    EXPECT_TRUE(SceneInterstitial::OnCheat(map, SceneInterstitial::CHEAT_NEXT_DAY, ""));
    // The profile and the calendar have to move together.
    EXPECT_EQ(Player().GetCurrentDayIndex(), 1);
    EXPECT_EQ(Days().GetSelectedDay(), 1);
    // The map does not handle this cheat and says so with false.
    EXPECT_FALSE(SceneInterstitial::OnCheat(map, SceneInterstitial::CHEAT_CUT_SCENE, ""));
}

// Goes the whole way from a played day to the next one, with a record that the game made itself
// and not one from MakeRecord.
TEST_F(MapScreen, AfterTheFirstDayIsWonASecondClickOnTheNextDayStartsIt)
{
    // Sample day 0, won through the day script's "addScore": the day's end
    // advances the profile and leaves its record for the map.
    TestSupport::ClearShownMessageBoxes();
    CountCalls("transitionAnimation");
    // Skips the map and goes straight to the day, which starts at the new profile's first
    // position.
    game->GetSceneManager()->SetNextScene(g_SceneGameCareer);
    ASSERT_TRUE(RunUntil([] { return g_SceneGameCareer->IsPlaying(); }));
    ASSERT_TRUE(g_ScriptManager->CallHook("addScore", 1000));
    // A day takes longer than the minute that RunUntil allows, so it is called up to five times,
    // and the loop stops as soon as the map takes input.
    for (int32_t minute = 0; minute < 5 && !(Current() == map && map->IsClickable()); ++minute)
        RunUntil([this] { return Current() == map && map->IsClickable(); });
    ASSERT_TRUE(Current() == map && map->IsClickable()) << "the day ends on the map";
    ASSERT_EQ(Player().GetCurrentDayIndex(), 1);
    EXPECT_TRUE(ShowsPicture(*Part<Qor2::Button>("BUTTON_START"), "BUTTON_CONTINUE"));
    EXPECT_TRUE(map->GetOverlay()->IsVisible());
    SpecialSwitch& day = *Days().GetDaySwitch(1);
    ASSERT_TRUE(RunUntil([&] { return Days().GetX() == 500.0f; })) << "the panel brings the calendar in";
    EXPECT_TRUE(day.IsChecked());
    EXPECT_TRUE(day.IsEnabled());
    // One won day opens one more day, not two.
    EXPECT_FALSE(Days().GetDaySwitch(2)->IsEnabled());

    // The map has already selected day 1, so for the calendar this click is the second one and
    // starts the day.
    ClickOn(day);
    ASSERT_TRUE(RunUntil([this] { return Current() == g_SceneGameCareer; }));
    EXPECT_EQ(LuaNumber("transitionAnimationCalls"), 1);
    EXPECT_EQ(Player().GetCurrentRestaurantIndex(), 0);
    EXPECT_EQ(Player().GetCurrentDayIndex(), 1);
    // The list was cleared at the start, so any box in it comes from this run.
    for (const auto& box : TestSupport::ShownMessageBoxes())
        ADD_FAILURE() << "the sample scripts fail: " << box.text;
}

} // namespace
