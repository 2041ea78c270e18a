#include "tests/game/scenes/StartupScenesTestSupport.h"

#include "engine/gui/SceneTransition.h"

#include <vector>

namespace {

using StartupTesting::StartupFixture;

// From the splash on, over the repository's data folder (its splash
// pictures included), the way a player sees the start.
class StartupRun : public StartupFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The scenes shown in turn (transitions left out) until the last one.
    std::vector<std::string> RunFromTheSplash(const std::string& last)
    {
        std::vector<std::string> shown;
        Enter("SCENE_SPLASH");
        RunUntil(
            [&] {
                Qor2::Scene* scene = Scenes().GetShownScene();
                if (scene && !dynamic_cast<Qor2::SceneTransition*>(scene)
                    && (shown.empty() || shown.back() != scene->GetName()))
                    shown.push_back(scene->GetName());
                return !shown.empty() && shown.back() == last;
            },
            120000, 20);
        return shown;
    }
};

TEST_P(StartupRun, ReachesTheMenuOrTheIntroductoryDay)
{
    Player()->m_SeenIntro = GetParam();
    const std::vector<std::string> expected = GetParam()
        ? std::vector<std::string> { "SCENE_SPLASH", "SCENE_LOAD", "SCENE_SELECTION" }
        : std::vector<std::string> { "SCENE_SPLASH", "SCENE_LOAD", "SCENE_SNOWFLAKE", "SCENE_GAME_INTRO" };
    EXPECT_EQ(RunFromTheSplash(expected.back()), expected);
    EXPECT_EQ(Scenes().FindScene("SCENE_SPLASH"), nullptr) << "discarded by the loading scene";
}

INSTANTIATE_TEST_SUITE_P(Intro, StartupRun, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Seen" : "NotSeen"); });

} // namespace
