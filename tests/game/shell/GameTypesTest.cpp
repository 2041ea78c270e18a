/*
 * Checks that the game's object factory turns the type names used in data into objects of the
 * right classes. A table pairs a name with the factory map it belongs in and a class test, and the
 * fixture starts a game from a small manifest so that its factory has running services behind it.
 * The tests then feed the factory minimal property nodes and look at what comes back. One test
 * works from the table, another from the difference between the game's and the engine's name
 * lists, so a name left out of the table still gets made. Message boxes shown on the way count as
 * failures.
 */
#include "game/app/BrunchleyHardwareMain.h"
#include "game/scenes/Background.h"
#include "game/scenes/Calender.h"
#include "game/scenes/DayLost.h"
#include "game/scenes/DayWon.h"
#include "game/scenes/EndLevelOverlay.h"
#include "game/scenes/RestaurantSelection.h"
#include "game/scenes/SceneBrunchley.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/scenes/SceneInterstitial.h"
#include "game/scenes/SceneLoad.h"
#include "game/scenes/SceneSelection.h"
#include "game/scenes/SceneShop.h"
#include "game/scenes/SceneSnowflake.h"
#include "game/scenes/SceneSplash.h"
#include "game/scenes/SpecialSwitch.h"
#include "game/service/Appliance.h"
#include "game/shell/BrunchleyPainter.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/Credits.h"
#include "game/shell/DSound.h"
#include "game/shell/DialogBalloonDifficulty.h"
#include "game/shell/DialogBalloonName.h"
#include "game/shell/DialogCredits.h"
#include "game/scenes/DialogNameInput.h"
#include "game/scenes/DialogPlayerSelect.h"
#include "game/scenes/DialogSettings.h"
#include "game/shell/DialogYesNo.h"
#include "game/shell/EventBar.h"
#include "game/shell/FactoryObjects.h"
#include "game/shell/LabelTicker.h"
#include "game/world/Level.h"
#include "tests/engine/core/ApplicationTestSupport.h"

#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/LabelLetters.h"
#include "engine/gui/TypeLabel.h"
#include "engine/media/ParticleEffect.h"
#include "engine/gui/SceneTransition.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Qor2::BaseObject;

// Whether the object is of the class the name stands for.
using ClassTest = std::function<bool(BaseObject*)>;

// Binds the class at compile time and hands back a plain callable, so rows for unrelated classes
// fit in one table. The cast gives null for a null object as well, so a factory that makes nothing
// fails the same check as one that makes the wrong class. An object of a class derived from T
// passes too.
template <class T> ClassTest Is()
{
    return [](BaseObject* object) { return dynamic_cast<T*>(object) != nullptr; };
}

struct TypeCase {
    const char* name;
    // Chooses the factory map and the creating call: shared kinds come back in a shared_ptr from
    // CreateShared, the others as a plain pointer from Create that the test has to dispose of.
    bool shared;
    ClassTest isExpectedClass;
};

// The game's names and the classes they make; the engine's own classes
// among them are offered to data by the game alone.
std::vector<TypeCase> GameTypeCases()
{
    return {
        { "FadeBlackTransition", false, Is<Qor2::SceneTransitionFadeBlack>() },
        { "AlphaTransition", false, Is<Qor2::SceneTransitionAlpha>() },
        { "SlideTransition", false, Is<Qor2::SceneTransitionSlide>() },
        { "BrunchleyPainter", true, Is<BrunchleyPainter>() },
        { "DialogCredits", false, Is<DialogCredits>() },
        { "DialogBrunchley", false, Is<DialogBrunchley>() },
        { "DialogNameInput", false, Is<DialogNameInput>() },
        { "DialogPlayerSelect", false, Is<DialogPlayerSelect>() },
        { "DialogYesNo", false, Is<DialogYesNo>() },
        { "DialogBalloonName", false, Is<DialogBalloonName>() },
        { "DialogBalloonDifficulty", false, Is<DialogBalloonDifficulty>() },
        { "DialogSettings", false, Is<DialogSettings>() },
        { "TypeLabel", false, Is<Qor2::TypeLabel>() },
        { "LabelLetters", false, Is<Qor2::LabelLetters>() },
        { "Level", false, Is<Level>() },
        { "Appliance", false, Is<Appliance>() },
        { "BrunchleyPlayer", true, Is<BrunchleyPlayer>() },
        { "EventBar", false, Is<EventBar>() },
        { "SceneGameCareer", false, Is<SceneGameCareer>() },
        { "SceneShop", false, Is<SceneShop>() },
        { "SceneSplash", false, Is<SceneSplash>() },
        { "SceneBrunchley", false, Is<SceneBrunchley>() },
        { "SceneLoad", false, Is<SceneLoad>() },
        { "SceneSnowflake", false, Is<SceneSnowflake>() },
        { "SceneSelection", false, Is<SceneSelection>() },
        { "LabelTicker", false, Is<LabelTicker>() },
        { "ParticleEffect", false, Is<Qor2::ParticleEffect>() },
        { "ButtonText", false, Is<Qor2::ButtonText>() },
        { "SceneInterstitial", false, Is<SceneInterstitial>() },
        { "RestaurantSelection", false, Is<RestaurantSelection>() },
        { "EndLevelOverlay", false, Is<EndLevelOverlay>() },
        { "DayWon", false, Is<DayWon>() },
        { "DayLost", false, Is<DayLost>() },
        { "Background", false, Is<Background>() },
        { "Calender", false, Is<Calender>() },
        { "SpecialSwitch", false, Is<SpecialSwitch>() },
        { "Credits", false, Is<Credits>() },
        // The game's sound replaces the engine's kind of that name.
        { "Sound", true, Is<ResourceDSound>() },
    };
}

// The game's object factory, with the services objects made from data look
// for: constants, definitions, script state, both trees and scenes.
class GameTypes : public ApplicationTesting::ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        // Boxes recorded by an earlier test would otherwise be reported as failures of this one.
        TestSupport::ClearShownMessageBoxes();
        WriteManifest(R"(<Command name="basicproperties"/><Command name="taskmanager"/><Command name="animtree"/>
            <Command name="gametree"/><Command name="scenemanager"/>)");
        m_Game = boost::make_shared<BrunchleyHardwareMain>(kManifestPath);
        // Set before the commands run, so that code reached from them can find the game through
        // the global pointer.
        g_Application = m_Game;
        m_Game->CreateObjectFactory();
        // A failed command ends the set-up with the log as its message; googletest then skips the
        // test body but still calls TearDown.
        ASSERT_TRUE(m_Game->ExecuteCommands()) << m_Log;
    }

    void TearDown() override
    {
        // Shutdown runs while the global still points at the game. The global's reference goes
        // next and the fixture's own last, all before the base fixture cleans up.
        m_Game->Shutdown();
        g_Application.reset();
        m_Game.reset();
        ManifestFixture::TearDown();
    }

    // Valid only between SetUp and TearDown, since it dereferences the running game's factory.
    Qor2::ObjectFactory& Factory() { return *m_Game->GetObjectFactory(); }

    // Gives the node a fixed first string and the type name and nothing else, so a class made from
    // it has to manage without further settings.
    static boost::shared_ptr<Qor2::PropertyNode> MinimalNode(const std::string& type)
    {
        return boost::make_shared<Qor2::PropertyNode>("made", type);
    }

    boost::shared_ptr<BrunchleyHardwareMain> m_Game;
};

TEST_F(GameTypes, EachNameMakesItsClassInItsMap)
{
    for (const TypeCase& type : GameTypeCases()) {
        SCOPED_TRACE(type.name);
        // Both maps are asked, so a name must be in the expected one and absent from the other.
        // For "Sound" that means HasFactory is false and HasSharedFactory is true.
        EXPECT_EQ(Factory().HasFactory(type.name), !type.shared);
        EXPECT_EQ(Factory().HasSharedFactory(type.name), type.shared);
        if (type.shared) {
            const boost::shared_ptr<BaseObject> made = Factory().CreateShared(MinimalNode(type.name));
            EXPECT_TRUE(type.isExpectedClass(made.get()));
        } else {
            BaseObject* made = Factory().Create(MinimalNode(type.name));
            EXPECT_TRUE(type.isExpectedClass(made));
            // The plain pointer is the test's to give up, and this comes last because the class
            // check still needs the object.
            DisposeMadeObject(made);
        }
    }
    // A factory may return an object and still have complained in a box. ADD_FAILURE doesn't stop
    // the test, so each box text gets listed.
    for (const auto& box : TestSupport::ShownMessageBoxes())
        ADD_FAILURE() << box.text;
}

// A row added to the game's table makes something from a minimal node, as
// data that names it would.
TEST_F(GameTypes, EveryNameTheGameAddsMakesAnObject)
{
    // The names each registration adds, before any command adds its own.
    Qor2::Application engine(kManifestPath);
    // Neither of these two applications executes commands; they serve only to list names. The
    // objects further down come from the fixture's factory, whose game has its services running.
    engine.CreateObjectFactory();
    BrunchleyHardwareMain game(kManifestPath);
    game.CreateObjectFactory();
    const std::vector<std::string> engineNames = engine.GetObjectFactory()->GetTypeNames();
    for (const std::string& name : game.GetObjectFactory()->GetTypeNames()) {
        // A name on both lists is skipped, even where the game puts its own class behind it; such
        // a replacement is covered by the table's class test instead.
        if (std::find(engineNames.begin(), engineNames.end(), name) != engineNames.end())
            continue;
        SCOPED_TRACE(name);
        // A name that isn't in the plain map is taken to be a shared one, so a name in neither map
        // fails in the other branch.
        if (Factory().HasFactory(name)) {
            BaseObject* made = Factory().Create(MinimalNode(name));
            EXPECT_TRUE(made);
            DisposeMadeObject(made);
        } else {
            EXPECT_TRUE(Factory().CreateShared(MinimalNode(name)));
        }
    }
    for (const auto& box : TestSupport::ShownMessageBoxes())
        ADD_FAILURE() << box.text;
}

TEST_F(GameTypes, TransitionsAreKnownByTheirDataNamesOnly)
{
    // Data says "FadeBlackTransition" where the class is SceneTransitionFadeBlack. Both maps are
    // checked because a class name in either would give data a second spelling for the same
    // transition.
    for (const char* className : { "SceneTransitionFadeBlack", "SceneTransitionAlpha", "SceneTransitionSlide" }) {
        EXPECT_FALSE(Factory().HasFactory(className)) << className;
        EXPECT_FALSE(Factory().HasSharedFactory(className)) << className;
    }
}

} // namespace
