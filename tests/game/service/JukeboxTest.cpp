// The jukebox: bought, a click sends the heroine to start it; its notes
// float while the music plays, the music's end cheers every group up, and
// it rests before it plays again.
#include "tests/game/service/EntertainmentTestSupport.h"

#include "engine/graphics/Polygon.h"
#include "game/service/Jukebox.h"
#include "game/world/HLObject.h"
#include "game/service/JukeboxTask.h"

#include <string>
#include <vector>

namespace {

using namespace EntertainmentTesting;

class JukeboxTest : public EntertainmentFixture {
protected:
    void SetUp() override
    {
        EntertainmentFixture::SetUp();
        TestSupport::WriteTextFile(folder + "/presets/jukebox.xml",
            R"(<root><Jukebox id="b2object" image="DECO_JUKEBOX_UPGRADE" objectid="JUKEBOX">)"
            R"(<Vector id="usenodevec3"><Cell relgridx="3" relgridy="10"/></Vector></Jukebox></root>)");
    }

    Jukebox* StartWithJukebox()
    {
        StartEntertainmentDay(R"(<Preset filename="jukebox.xml" gridx="30" gridy="2"/>)");
        Jukebox* jukebox = g_ObjectManager->GetJukebox();
        EXPECT_NE(jukebox, nullptr);
        return jukebox;
    }

    // The notes still floating.
    static std::vector<Qor2::Sprite*> Notes(const Jukebox& jukebox)
    {
        std::vector<Qor2::Sprite*> notes;
        for (Qor2::GameNode* child = jukebox.GetFirstChild(); child; child = child->GetNextSibling()) {
            auto* sprite = dynamic_cast<Qor2::Sprite*>(child);
            if (sprite && sprite != jukebox.GetReadySign() && sprite != jukebox.GetHighlight() && !sprite->IsObsolete())
                notes.push_back(sprite);
        }
        return notes;
    }

    // A group waiting at the counter with its order shown.
    static CustomerGroup* WaitingGroup(const std::string& type)
    {
        CustomerGroup* group = Group(type, SPAWN_PLACE_COUNTER, 1, 0);
        group->SetState(GROUP_STATE_ORDERED_AT_COUNTER);
        return group;
    }

    static int32_t CountTasks(const B2TaskManager::TaskList& tasks)
    {
        int32_t count = 0;
        for (const auto& task : tasks)
            count += dynamic_cast<JukeboxTask*>(task.get()) ? 1 : 0;
        return count;
    }
};

TEST_F(JukeboxTest, NotBoughtItIsInvisibleAndNoClickReachesIt)
{
    Jukebox* jukebox = StartWithJukebox();
    ASSERT_NE(jukebox, nullptr);
    EXPECT_FALSE(jukebox->IsUpgraded());
    EXPECT_FALSE(jukebox->IsVisible());
    EXPECT_FALSE(jukebox->IsClickable()) << "the hover scan never finds it";
    EXPECT_FALSE(jukebox->OnClick());
    EXPECT_FALSE(jukebox->IsSelected());
    EXPECT_FALSE(g_TaskManager->HasPendingTasks());
    // The notes drift 150 pixels left along a smoothed path, from the
    // top of their rise (-120 - 30).
    const Qor2::PolygonF& path = jukebox->GetNotePath();
    ASSERT_GT(path.GetPointCount(), 7);
    EXPECT_FLOAT_EQ(path.GetPoint(0).x, 0.0f);
    EXPECT_FLOAT_EQ(path.GetPoint(0).y, -150.0f);
    EXPECT_FLOAT_EQ(path.GetPoint(path.GetPointCount() - 1).x, -150.0f);
    EXPECT_FALSE(path.IsClosed());
}

TEST_F(JukeboxTest, PlaysOnceRestsAndRewardsEveryGroupWhenTheMusicStops)
{
    Jukebox* jukebox = StartWithJukebox();
    ASSERT_NE(jukebox, nullptr);
    jukebox->SetUpgraded();
    ASSERT_TRUE(jukebox->IsVisible());
    // Moods hold still but for the music.
    scene->SetDropMood(false);
    CustomerGroup* early = WaitingGroup("STUDENT");
    const int32_t mood = early->GetMood();
    ASSERT_LT(mood, kGroupMoodEcstatic);

    // Two clicks before the heroine gets there: two tasks, one play.
    EXPECT_TRUE(jukebox->OnClick());
    EXPECT_TRUE(jukebox->OnClick());
    EXPECT_TRUE(jukebox->IsSelected());
    EXPECT_EQ(CountTasks(g_TaskManager->GetPendingTasks()), 2);
    ASSERT_TRUE(RunUntil([jukebox] { return !jukebox->IsReady(); }, 5000));
    EXPECT_EQ(g_PeopleManager->GetNorla()->GetGridNode(), g_Grid->GetNode(33, 12));
    EXPECT_TRUE(jukebox->IsPlaying());
    Run(100);
    EXPECT_EQ(CountTasks(g_TaskManager->GetPendingTasks()) + CountTasks(g_TaskManager->GetActiveTasks()), 0)
        << "the second task found it playing and was cancelled";
    EXPECT_FALSE(jukebox->IsSelected());
    ASSERT_EQ(Notes(*jukebox).size(), 4u);
    EXPECT_EQ(Notes(*jukebox).back()->GetAlpha(), 1.0f) << "the last note waits its turn at the plain alpha";

    // A group that comes during the play is rewarded too; none before the end.
    CustomerGroup* late = WaitingGroup("GRANNY");
    const int32_t lateMood = late->GetMood();
    Run(2500);
    EXPECT_TRUE(jukebox->IsPlaying());
    EXPECT_EQ(early->GetMood(), mood);
    ASSERT_TRUE(RunUntil([jukebox] { return !jukebox->IsPlaying(); }, 1000));
    EXPECT_EQ(early->GetMood(), mood + 1);
    EXPECT_EQ(late->GetMood(), lateMood + 1);
    EXPECT_FALSE(jukebox->IsReady()) << "resting";

    // Resting, a click is only a click; the notes are gone by now.
    EXPECT_TRUE(jukebox->OnClick());
    EXPECT_EQ(CountTasks(g_TaskManager->GetPendingTasks()), 0);
    Run(1000);
    EXPECT_TRUE(Notes(*jukebox).empty());
    EXPECT_EQ(jukebox->GetReadySign()->GetAlpha(), 0.0f) << "the sign blinked out";

    ASSERT_TRUE(RunUntil([jukebox] { return jukebox->IsReady(); }, 5000));
    Run(1000);
    EXPECT_EQ(jukebox->GetReadySign()->GetAlpha(), 1.0f) << "and back in";
    EXPECT_TRUE(jukebox->OnClick());
    EXPECT_EQ(CountTasks(g_TaskManager->GetPendingTasks()), 1);
}

// The sign stays up for a blink time when the music stops before it first
// goes out (the fixture's blinks: 100 ms held, 10 ms fades, two cycles).
TEST_F(JukeboxTest, TheReadySignHoldsBeforeItBlinksOut)
{
    Jukebox* jukebox = StartWithJukebox();
    ASSERT_NE(jukebox, nullptr);
    jukebox->SetUpgraded();
    jukebox->StartPlaying();
    ASSERT_TRUE(RunUntil([jukebox] { return !jukebox->IsPlaying(); }, 4000));
    const Qor2::Sprite* sign = jukebox->GetReadySign();
    // Sampled mid-phase; the stop came within the last frame.
    struct Sample {
        int32_t afterMs;
        float alpha;
    };
    int32_t elapsed = 0;
    for (const Sample& sample :
        { Sample { 48, 1.0f }, Sample { 160, 0.0f }, Sample { 272, 1.0f }, Sample { 384, 0.0f } }) {
        Run(sample.afterMs - elapsed);
        elapsed = sample.afterMs;
        EXPECT_EQ(sign->GetAlpha(), sample.alpha) << sample.afterMs << " ms after the music stopped";
    }
}

TEST_F(JukeboxTest, DataWithoutNotesOrKindsStillPlaysOneNote)
{
    AddConstants(R"(<Integer id="JUKEBOX_AMOUNT_OF_NOTES_PLAYED" value="0"/>)"
                 R"(<Integer id="JUKEBOX_AMOUNT_OF_DIFFERENT_NOTES" value="0"/>)"
                 R"(<Integer id="JUKEBOX_PLAY_TIME" value="500"/>)");
    Jukebox* jukebox = StartWithJukebox();
    ASSERT_NE(jukebox, nullptr);
    jukebox->SetUpgraded();
    jukebox->StartPlaying();
    EXPECT_EQ(Notes(*jukebox).size(), 1u);
    // The note still rises for its second, then floats no time at all.
    ASSERT_TRUE(RunUntil([jukebox] { return !jukebox->IsPlaying(); }, 2000));
    EXPECT_TRUE(RunUntil([jukebox] { return Notes(*jukebox).empty(); }, 1000));
}

} // namespace
