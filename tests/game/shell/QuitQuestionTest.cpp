/*
 * Checks the question shown when the window is asked to close: it saves the user data, suspends
 * the scene, and then ends the run or lets the scene go on. The fixture starts a game with a scene
 * on show, RequestClose sends the message a window would, and Question looks for the dialog on a
 * given scene. The dialog is listed with its scene while its node hangs in the game tree, so both
 * places are checked. A click counts only once the fade-in is over and is followed by a frame
 * before its effect is checked.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/core/BasicProperties.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/resources/ResourceSection.h"
#include "engine/gui/SceneTransition.h"
#include "game/scenes/SceneBrunchley.h"
#include "game/shell/DialogYesNo.h"
#include "game/scenes/QuitQuestion.h"

#include <gtest/gtest.h>

namespace {

using GameDialogTesting::DialogGame;
using GameDialogTesting::GameDialogFixture;

// Counts the saves of the user data.
class CountingGame : public DialogGame {
public:
    void SaveUserData() override
    {
        ++saves;
        // The real save still runs, so counting does not change what the game does.
        DialogGame::SaveUserData();
    }

    int saves = 0;
};

// The sample game with a game scene shown, whose close request asks.
class QuitQuestion : public GameDialogFixture {
protected:
    void SetUp() override
    {
        GameDialogFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function; without this check
        // the lines below would use a game that may not be there.
        if (HasFatalFailure())
            return;
        // The cast holds because MakeGame below creates a CountingGame.
        m_Game = static_cast<CountingGame*>(game.get());
        gameScene = AddGameScene("SCENE_GAME");
        game->GetSceneManager()->SetNextScene(gameScene);
        // SetNextScene only names the scene; it becomes the current one in the next frame.
        Frame();
        ASSERT_EQ(game->GetSceneManager()->GetCurrentScene(), gameScene);
        // The tests that click an answer run ten frames first to outlast this fade.
        SetFadeTime(100);
    }

    void TearDown() override
    {
        // Dropped first, so the pointer does not outlive the scene when the base takes the game
        // down.
        gameScene = nullptr;
        GameDialogFixture::TearDown();
    }

    boost::shared_ptr<DialogGame> MakeGame() override { return boost::make_shared<CountingGame>(); }

    Qor2::Scene* AddGameScene(const std::string& name)
    {
        auto* added = new SceneBrunchley(nullptr, game->GetSceneManager());
        added->SetName(name);
        game->GetSceneManager()->AddScene(name, added);
        return added;
    }

    // What the window does when its close button is pressed; true when the
    // game kept it open.
    bool RequestClose()
    {
        auto* request = new Qor2::CancelMessage();
        const Qor2::Message message(Qor2::MSG_CLOSE_REQUEST, request);
        game->GetMessageSender()->Send(message);
        // The answer is read straight after Send, so a handler has to cancel the request while the
        // message is being sent.
        return request->IsCancelled();
    }

    // Gives null when the scene has no such dialog, which the tests use to see that the question
    // is gone.
    DialogYesNo* Question(Qor2::Scene* on) const
    {
        return dynamic_cast<DialogYesNo*>(on->FindDialog(kQuitQuestionName));
    }

    int Saves() const { return m_Game->saves; }

    // Walks the siblings to the end; a node without children gives null.
    static Qor2::GameNode* LastChild(const Qor2::GameNode& node)
    {
        Qor2::GameNode* last = node.GetFirstChild();
        while (last && last->GetNextSibling())
            last = last->GetNextSibling();
        return last;
    }

    Qor2::Scene* gameScene = nullptr;

private:
    CountingGame* m_Game = nullptr;
};

TEST_F(QuitQuestion, ACloseRequestAsksAboveEverythingOnceWithTheDataSaved)
{
    EXPECT_TRUE(RequestClose()) << "the window stays open";
    DialogYesNo* question = Question(gameScene);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->GetMessage()->GetText().GetString(), game->GetBasicProperties()->GetString(kQuitQuestionName));
    EXPECT_FALSE(question->GetMessage()->GetText().GetString().empty());
    EXPECT_EQ(question->GetHeader()->GetText().GetString(), DialogYesNo::HeaderText(kQuitHeaderKey));
    EXPECT_EQ(question->GetParent(), game->GetGameTree()) << "drawn above every scene and transition";
    EXPECT_EQ(LastChild(*game->GetGameTree()), question);
    EXPECT_TRUE(gameScene->IsSuspended());
    EXPECT_EQ(Saves(), 1);
    EXPECT_TRUE(game->IsRunning());

    Frames(2);
    // The second request is cancelled as well, but finds the question already open: no new dialog
    // and no second save.
    EXPECT_TRUE(RequestClose());
    EXPECT_EQ(gameScene->GetOpenDialogs().Size(), 1);
    EXPECT_EQ(LastChild(*game->GetGameTree()), question);
    EXPECT_EQ(Saves(), 1) << "a second request adds nothing";
}

TEST_F(QuitQuestion, NoTakesTheQuestionAwayAndTheSceneGoesOn)
{
    // Counted before the question exists, so any node it leaves behind shows at the end.
    const int32_t nodesBefore = Qor2::GameNode::GetLiveCount();
    ASSERT_TRUE(RequestClose());
    DialogYesNo* question = Question(gameScene);
    ASSERT_TRUE(question && question->GetNoButton());
    // Clicks during the fade-in go nowhere.
    ClickOn(*question->GetNoButton());
    Frame();
    ASSERT_EQ(Question(gameScene), question);
    Frames(10);

    ClickOn(*question->GetNoButton());
    Frame();
    EXPECT_FALSE(Question(gameScene));
    EXPECT_FALSE(gameScene->IsSuspended());
    EXPECT_TRUE(gameScene->IsClickable());
    EXPECT_TRUE(gameScene->HasChildInput());
    EXPECT_TRUE(game->IsRunning());
    // The nodes are counted only after two more frames, which give the closed dialog time to leave
    // the tree.
    Frames(2);
    EXPECT_EQ(Qor2::GameNode::GetLiveCount(), nodesBefore) << "the question is gone from the tree";

    // It can be asked again.
    EXPECT_TRUE(RequestClose());
    EXPECT_TRUE(Question(gameScene));
    // Asking anew after a No is a new question and saves again, unlike a repeated request while
    // one is open.
    EXPECT_EQ(Saves(), 2);
}

TEST_F(QuitQuestion, YesEndsTheRun)
{
    ASSERT_TRUE(RequestClose());
    DialogYesNo* question = Question(gameScene);
    ASSERT_TRUE(question && question->GetYesButton());
    Frames(10);
    ClickOn(*question->GetYesButton());
    Frame();
    EXPECT_FALSE(game->IsRunning());
}

// On the way into a scene the question is the incoming scene's.
TEST_F(QuitQuestion, DuringATransitionTheIncomingSceneIsAsked)
{
    Qor2::Scene* next = AddGameScene("SCENE_NEXT");
    Qor2::SceneManager& manager = *game->GetSceneManager();
    manager.SetTransitionScene(new Qor2::SceneTransitionSlide(nullptr));
    manager.SetNextScene(next);
    Frame();
    // Makes sure the transition itself is on show; otherwise the test would only ask an ordinary
    // scene.
    ASSERT_TRUE(dynamic_cast<Qor2::SceneTransition*>(manager.GetShownScene()));

    AskToQuit(nullptr, nullptr);
    EXPECT_TRUE(Question(next));
    EXPECT_FALSE(Question(gameScene));
    EXPECT_TRUE(next->IsSuspended());
    // The answer handler is called directly, with no click, and has to find the question on the
    // incoming scene by itself.
    OnQuitDeclined(nullptr, nullptr);
    EXPECT_FALSE(Question(next));
    EXPECT_FALSE(next->IsSuspended());
}

// With the loader thread gone, the question loads its section itself rather
// than waiting for a thread that never comes.
TEST_F(QuitQuestion, WithoutTheLoaderTheQuestionLoadsItsOwnSection)
{
    Qor2::ResourceManager& resources = *game->GetResourceManager();
    // Join ends the loader thread. The section is unloaded after that, so nothing in the
    // background can load it again.
    resources.Join();
    resources.UnloadSection(DialogBrunchley::kDefaultSection);
    ASSERT_FALSE(resources.GetSection(DialogBrunchley::kDefaultSection)->IsLoaded());

    AskToQuit(nullptr, nullptr);
    EXPECT_TRUE(Question(gameScene));
    // No frame runs between the call and this check, so the section was loaded inside AskToQuit.
    EXPECT_TRUE(resources.GetSection(DialogBrunchley::kDefaultSection)->IsLoaded());
}

} // namespace
