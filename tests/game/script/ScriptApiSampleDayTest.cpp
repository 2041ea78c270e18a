// The script API of nodes, the interface kit, actors and game sprites, as a
// day script uses it on the sample day. The scenarios are written in Lua
// (SampleDayScriptApi.lua beside this file); this runs each one frame by
// frame and reads what the API itself does not show.
#include "tests/game/script/ScriptCoroutine.h"
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/media/ParticleEffect.h"
#include "engine/scene/ModifierBlink.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/script/ScriptManager.h"
#include "game/service/Norla.h"
#include "game/service/PeopleManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/ProgressBar.h"
#include "game/world/ActorSprite.h"
#include "game/world/Grid.h"
#include "game/world/GridElement.h"
#include "game/world/Level.h"
#include "game/world/LoopingSounds.h"
#include "game/world/MessageTask.h"

#include <luabind/luabind.hpp>

#include <cmath>
#include <cstdio>
#include <functional>
#include <lua.hpp>

namespace {

// One static list serves all tests of the fixture, which is why SetUp clears it before any
// scenario runs.
std::vector<std::string>& Failures()
{
    static std::vector<std::string> failures;
    return failures;
}

// A failure is recorded rather than raised, so one wrong check does not hide the later ones of the
// same scenario.
void Check(bool ok, const std::string& what)
{
    if (!ok)
        Failures().push_back(what);
}

// The balloon task the actor is on, if any.
const MessageTask* Saying(const ActorSprite& actor)
{
    // The cast answers null both for an actor without a task and for one on another kind of task,
    // so the probes below need only one test.
    return dynamic_cast<const MessageTask*>(actor.GetCurrentTask());
}

// A message task alone is not enough: it may be the current task while it has no balloon, and then
// this answers false.
bool BalloonShown(const ActorSprite& actor)
{
    const MessageTask* task = Saying(actor);
    return task && task->GetBalloon();
}

std::string SayingKey(const ActorSprite& actor)
{
    const MessageTask* task = Saying(actor);
    return task ? task->GetTextKey() : std::string();
}

// The answer -1 means no message task at all, while 0 means a message that offers no choices.
int32_t ChoiceCount(const ActorSprite& actor)
{
    const MessageTask* task = Saying(actor);
    return task ? static_cast<int32_t>(task->GetChoices().size()) : -1;
}

// A negative loop count answers true just as a positive one does; only zero means the animation is
// over.
bool Animating(const B2Sprite& sprite)
{
    return sprite.GetLoopsLeft() != 0;
}

int32_t FrameTime(const B2Sprite& sprite)
{
    return sprite.GetFrameTime();
}

int32_t LoopsLeft(const B2Sprite& sprite)
{
    return sprite.GetLoopsLeft();
}

// A blink that has finished may still be in the modifier list, so being there is not enough; it
// must also be unfinished.
bool Blinking(const Qor2::GameNode& node)
{
    for (const Qor2::SmartPtr<Qor2::Modifier>& modifier : node.GetModifiers())
        if (dynamic_cast<const Qor2::ModifierBlink*>(modifier.Get()) && !modifier->IsFinished())
            return true;
    return false;
}

// Rounding instead of cutting off keeps float noise out of the comparison: a time of 0.2999 gives
// 300, where a plain cast would give 299.
int32_t EffectMs(const Qor2::ParticleEffect& effect)
{
    return static_cast<int32_t>(std::lround(effect.GetTime() * 1000.0f));
}

// Only the place directly after counts; a node two places further on under the same parent answers
// false.
bool Follows(const Qor2::GameNode& node, const Qor2::GameNode& before)
{
    return before.GetNextSibling() == &node;
}

// Alpha comes first, then red, green and blue: an opaque pure red reads "1.00 1.00 0.00 0.00". Two
// decimals let the script compare text without tripping over float noise.
std::string ColorOf(const Qor2::Sprite& sprite)
{
    const Qor2::Color& color = sprite.GetColor();
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f %.2f", color.alpha, color.red, color.green, color.blue);
    return text;
}

std::string ButtonPlace(const std::string& name)
{
    const Level* level = GetRunningLevel();
    // The name is given without its prefix, so "STORY" looks for BUTTON_STORY. No level and no
    // such button both end in the empty string, which the story test polls for.
    const Qor2::GameNode* button = level ? level->GetInputNode()->FindChild("BUTTON_" + name, true) : nullptr;
    if (!button)
        return std::string();
    char text[64];
    // Places are rounded to whole units, so 99.6 and 40.2 read "100 40".
    std::snprintf(text, sizeof text, "%.0f %.0f", button->GetX(), button->GetY());
    return text;
}

// The reference handed back has GridElement as its static type, whatever derived class came in, so
// a scenario can call a method through the base class.
CheckedRef<GridElement> AsGridElement(GridElement& element)
{
    return MakeCheckedRef(&element);
}

// A sprite of the day's world layer, as a script's own sprite would be.
CheckedRef<ActorSprite> NewActorSprite()
{
    auto* sprite = new ActorSprite();
    Qor2::GameNode::SetParent(sprite, GetRunningLevel()->GetLayer(GAMELAYER_WORLD));
    return MakeCheckedRef(sprite);
}

CheckedRef<FillProgressBar> NewFillBar()
{
    // The bar gets no SmartPtr here; its parent, the overlay layer, is the holder it is given.
    auto* bar = new FillProgressBar();
    Qor2::GameNode::SetParent(bar, GetRunningLevel()->GetLayer(GAMELAYER_OVERLAY));
    return MakeCheckedRef(bar);
}

class ScriptApiSampleDay : public GameDialogTesting::GameDialogFixture {
protected:
    void SetUp() override
    {
        GameDialogFixture::SetUp();
        Failures().clear();
        TestSupport::ClearShownMessageBoxes();
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        career = day.EnterScene(game->GetSceneManager(), [this] { Frame(); });
        Level* level = career->GetLevel();
        // Everything below uses the level or its world, so SetUp stops here without one.
        ASSERT_NE(level, nullptr);
        level->SetLevelSuspended(false);
        // She starts from the counter's cell, so each scenario begins with her in the same known
        // place.
        g_PeopleManager->GetNorla()->SetPosition(g_Grid->GetCounterNode());

        // This sprite gets no parent, unlike those of newActorSprite, so the fixture's SmartPtr
        // has to keep it alive while the script refers to it.
        loose = new ActorSprite();
        // Binding comes before the file is run, as does the looseSprite global, so the script
        // finds both while it loads.
        luabind::module(g_ScriptLuaState)[luabind::def("check", &Check), luabind::def("balloonShown", &BalloonShown),
            luabind::def("sayingKey", &SayingKey), luabind::def("choiceCount", &ChoiceCount),
            luabind::def("animating", &Animating), luabind::def("frameTime", &FrameTime),
            luabind::def("loopsLeft", &LoopsLeft), luabind::def("blinking", &Blinking),
            luabind::def("effectMs", &EffectMs), luabind::def("follows", &Follows), luabind::def("colorOf", &ColorOf),
            luabind::def("buttonPlace", &ButtonPlace), luabind::def("loopUsers", &LoopingSounds::GetUsers),
            luabind::def("asGridElement", &AsGridElement), luabind::def("newActorSprite", &NewActorSprite),
            luabind::def("newFillBar", &NewFillBar)];
        luabind::globals(g_ScriptLuaState)["looseSprite"] = MakeCheckedRef(loose.Get());
        g_ScriptManager->RunScriptFile(TestSupport::SourceFolder() + "/tests/game/script/SampleDayScriptApi.lua");
        // With the list cleared at the start of SetUp, this also gives the tests that count boxes
        // a start at zero.
        ASSERT_TRUE(TestSupport::ShownMessageBoxes().empty());
    }

    // Particle effects play too.
    std::set<std::string> Commands() const override
    {
        // The fixture's usual command set is copied and extended, so the dialogs keep what they
        // need.
        std::set<std::string> commands = GameDialogTesting::DialogCommands();
        commands.insert("particlemanager");
        return commands;
    }

    void TearDown() override
    {
        // The parentless sprite is released while the game still stands; the base class then takes
        // the game down, and the day's singletons follow.
        loose = nullptr;
        career = nullptr;
        GameDialogFixture::TearDown();
        TestSupport::ReleaseDaySingletons();
    }

    // Runs the scenario's function as a coroutine: each frames(n) it yields
    // runs n frames.
    void RunScenario(const std::string& name)
    {
        // The number is a limit on yields, so a scenario that never ends fails as still running
        // instead of hanging the test.
        const std::string stopped
            = ScriptTesting::RunScriptCoroutine(name, 10000, [this](int32_t count) { Frames(count); });
        if (!stopped.empty())
            ADD_FAILURE() << stopped;
        for (const std::string& failure : Failures())
            ADD_FAILURE() << name << ": " << failure;
    }

    TestSupport::PlayingDay day;
    SceneGameCareer* career = nullptr;
    Qor2::SmartPtr<ActorSprite> loose;
};

TEST_F(ScriptApiSampleDay, QueuedAnimationsAndBalloons)
{
    RunScenario("animateThenSay");
}
TEST_F(ScriptApiSampleDay, SayKeysAndMissingTexts)
{
    RunScenario("sayKeys");
}
TEST_F(ScriptApiSampleDay, SayChoiceOverloads)
{
    RunScenario("sayChoiceForms");
}
TEST_F(ScriptApiSampleDay, AnimateOverloadsAndFrameRates)
{
    RunScenario("animateForms");
}
TEST_F(ScriptApiSampleDay, PlaySoundOverloads)
{
    RunScenario("soundForms");
}
TEST_F(ScriptApiSampleDay, BlinkOverloadsAndEnds)
{
    RunScenario("blinkForms");
}
TEST_F(ScriptApiSampleDay, ButtonActionOverloads)
{
    RunScenario("buttonForms");
}
TEST_F(ScriptApiSampleDay, OverheadOverloadsAndKeptOverheads)
{
    RunScenario("overheadForms");
}
TEST_F(ScriptApiSampleDay, SetColorOverloadsAndHighlight)
{
    RunScenario("colors");
}
TEST_F(ScriptApiSampleDay, LocationAnimationsChain)
{
    RunScenario("locationChain");
}
TEST_F(ScriptApiSampleDay, ProgressBarsRefreshOnlyOnChange)
{
    RunScenario("progressBars");
}
TEST_F(ScriptApiSampleDay, ParticleEffectsBesideANode)
{
    RunScenario("particles");
}
TEST_F(ScriptApiSampleDay, GridElementsDispatchToTheirClass)
{
    RunScenario("gridElements");
}

// The first day's own script: the story button comes with the heroine and
// tells her story, line by line, then goes.
TEST_F(ScriptApiSampleDay, TheFirstDaysStoryButtonTellsTheHeroinesStory)
{
    ActorSprite* heroine = g_PeopleManager->GetNorla();
    // The condition is tested before each frame and once more after the loop, so one already true
    // costs no frame and one that comes true in the 1000th still counts. It is called repeatedly
    // and should change nothing.
    const auto runUntil = [this](const std::function<bool()>& condition) {
        for (int32_t frame = 0; frame < 1000 && !condition(); ++frame)
            Frame();
        return condition();
    };
    ASSERT_TRUE(runUntil([] { return !ButtonPlace("STORY").empty(); }));
    // The click goes to the script manager directly, without a mouse event on the button, so it
    // takes the name without the BUTTON_ prefix.
    g_ScriptManager->OnClickButton("STORY");
    for (const char* line : { "TEXT_R0D0_STORY_1", "TEXT_R0D0_STORY_2" }) {
        ASSERT_TRUE(runUntil([heroine] { return BalloonShown(*heroine); })) << line;
        EXPECT_EQ(SayingKey(*heroine), line);
        // The line is ended by hand. Otherwise the next pass could find the first balloon still up
        // and compare its key with the second line.
        heroine->FinishTask();
    }
    EXPECT_TRUE(runUntil([] { return ButtonPlace("STORY").empty(); }));
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

TEST_F(ScriptApiSampleDay, TheCreateHookHandsTheGameASpriteTheScriptBuilt)
{
    RunScenario("scriptSprites");
    // SetUp left no boxes, so the one counted here comes from the scenario.
    EXPECT_EQ(TestSupport::ShownMessageBoxes().size(), 1u) << "the plain table is reported";
}

TEST_F(ScriptApiSampleDay, AReleasedSpritesMethodIsAScriptErrorAndTheFrameGoesOn)
{
    RunScenario("keepReleasedSprite");
    // These frames run after the coroutine has ended, so the day is also stepped once the scenario
    // itself is over.
    Frames(2);
    EXPECT_TRUE(LogContains(ObjectGoneError::kMessage));
    // Exactly one box is expected, which also rules out an error reported again in a later frame.
    EXPECT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    // The frame is read before the animation starts, and only a difference is asserted below, not
    // which frame is reached.
    const int32_t before = g_PeopleManager->GetNorla()->GetCurrentFrame();
    g_PeopleManager->GetNorla()->Animate("WORK_FRONT", -1, false, 50);
    Frames(5);
    EXPECT_NE(g_PeopleManager->GetNorla()->GetCurrentFrame(), before) << "the day still runs";
}

} // namespace
