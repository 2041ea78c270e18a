// Every day of the sample campaign, the introduction's and the career's
// fifty, opens from the shipped data and plays a while: nothing it names is
// missing.
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/graphics/Image.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/service/Customer.h"
#include "game/service/Slot.h"
#include "game/service/Table.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameScenes.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/B2Sprite.h"
#include "game/world/Level.h"
#include "game/world/UpgradeManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

// The game's own words for data it looked for and did not find.
const char* const kMissingDataLines[] = {
    "is missing",
    "There is no",
    "cannot be read",
    "cannot be played",
    "has no node",
    "makes no",
    "no definition",
    "was not loaded",
    "Script error",
    "Script state panic",
    "PeopleDescription",
    "Cookbook",
    "Presets",
    "no texts for hint",
    "names no customer type",
    "The grid has no",
    "The day has no",
};

// Restaurant and day.
using Day = std::pair<int32_t, int32_t>;

class CampaignDayFixture : public GameDialogTesting::GameDialogFixture {
protected:
    std::set<std::string> Commands() const override
    {
        std::set<std::string> commands = GameDialogTesting::DialogCommands();
        commands.insert({ "lua", "createscenes" });
        return commands;
    }

    void TearDown() override
    {
        UpgradeManager::ReleaseInstance();
        GameDialogFixture::TearDown();
    }

    // Every game sprite of the level (a person, an object, a product) that
    // found no picture, and every part of one (a chair, a bag, a highlight) left
    // blank.
    static void FindBlankSprites(const Qor2::GameNode& node, std::ostringstream& blanks, bool inGameSprite = false)
    {
        const bool partOfGameSprite = inGameSprite || dynamic_cast<const B2Sprite*>(&node) != nullptr;
        for (const Qor2::GameNode* child = node.GetFirstChild(); child; child = child->GetNextSibling()) {
            if (const auto* game = dynamic_cast<const B2Sprite*>(child)) {
                // A table is drawn by its top and chairs, which are its parts.
                if (!game->GetResourceImage() && !dynamic_cast<const Table*>(game))
                    blanks << " " << typeid(*game).name() << " \"" << game->GetImageName() << "\" of section "
                           << game->GetDefaultSection() << ";";
                if (!game->GetShadow().empty() && !FindImage(game->GetShadow(), "ingame"))
                    blanks << " shadow " << game->GetShadow() << ";";
            } else if (const auto* sprite = dynamic_cast<const Qor2::Sprite*>(child)) {
                // An appliance's slot is a place, drawn only by what lies in
                // it; a guest's mood icon is blank in a plain mood.
                const auto* customer = dynamic_cast<const Customer*>(&node);
                const bool blankByDesign
                    = dynamic_cast<const Slot*>(sprite) || (customer && customer->GetMoodIcon() == sprite);
                if (partOfGameSprite && !sprite->GetResourceImage() && !blankByDesign)
                    blanks << " a part \"" << sprite->GetName() << "\" of a " << typeid(node).name() << ";";
            }
            FindBlankSprites(*child, blanks, partOfGameSprite);
        }
    }

    BrunchleyPlayer& AddPlayer()
    {
        TestSupport::ClearShownMessageBoxes();
        auto player = boost::make_shared<BrunchleyPlayer>("Tester");
        game->GetPlayerManager()->AddPlayer(player);
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        return *player;
    }

    // No error box and no log line of something the data names and lacks.
    void ExpectNoMissingData() const
    {
        EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty()) << m_Log;
        for (const char* line : kMissingDataLines)
            EXPECT_FALSE(LogContains(line)) << "\"" << line << "\" in:\n" << m_Log;
    }

    static void ExpectEveryPicture(const Level& level)
    {
        std::ostringstream blanks;
        FindBlankSprites(level, blanks);
        EXPECT_EQ(blanks.str(), "") << "pictures not found";
    }
};

class CampaignDay : public CampaignDayFixture, public ::testing::WithParamInterface<Day> { };

TEST_P(CampaignDay, OpensAndPlaysWithEveryPictureTextAndScriptItNames)
{
    const auto [restaurant, day] = GetParam();
    BrunchleyPlayer& player = AddPlayer();
    player.SetCurrentRestaurantIndex(restaurant);
    player.SetCurrentDayIndex(day);
    auto* career = dynamic_cast<SceneGameCareer*>(g_SceneGameCareer);
    ASSERT_NE(career, nullptr);
    game->GetSceneManager()->SetNextScene(career);

    // A few hundred frames of 33 ms: the staff walk in, the first guests
    // arrive, order and are seated.
    for (int32_t frame = 0; frame < 400; ++frame)
        Frame(33);
    ASSERT_EQ(game->GetSceneManager()->GetShownScene(), career) << m_Log;
    const Level* level = career->GetLevel();
    ASSERT_NE(level, nullptr) << m_Log;
    EXPECT_TRUE(level->IsDayStarted()) << "the day's script starts the game";
    EXPECT_TRUE(career->IsPlaying());
    EXPECT_GE(level->GetTargetScore(), 100);
    ExpectNoMissingData();
    ExpectEveryPicture(*level);
}

using IntroductoryDay = CampaignDayFixture;

// The introductory restaurant plays in a scene of its own; its script may
// finish the day early and hand over to the career, so the level is checked
// while the introduction still shows it.
TEST_F(IntroductoryDay, OpensAndPlaysWithEveryPictureTextAndScriptItNames)
{
    AddPlayer();
    auto* intro = dynamic_cast<SceneGame*>(g_SceneGameIntro);
    ASSERT_NE(intro, nullptr);
    game->GetSceneManager()->SetNextScene(intro);
    bool opened = false;
    for (int32_t frame = 0; frame < 400; ++frame) {
        Frame(33);
        const Level* level = intro->GetLevel();
        if (game->GetSceneManager()->GetShownScene() == intro && level && intro->IsPlaying() && !opened) {
            opened = true;
            ExpectEveryPicture(*level);
        }
    }
    EXPECT_TRUE(opened) << "the introduction opens its restaurant:\n" << m_Log;
    ExpectNoMissingData();
}

std::vector<Day> TenDaysOf(int32_t restaurant)
{
    std::vector<Day> list;
    for (int32_t day = 0; day < 10; ++day)
        list.emplace_back(restaurant, day);
    return list;
}

std::string DayName(const ::testing::TestParamInfo<Day>& info)
{
    return "Day" + std::to_string(info.param.second);
}

// One suite per restaurant, so that the restaurants run side by side.
INSTANTIATE_TEST_SUITE_P(Restaurant0, CampaignDay, ::testing::ValuesIn(TenDaysOf(0)), DayName);
INSTANTIATE_TEST_SUITE_P(Restaurant1, CampaignDay, ::testing::ValuesIn(TenDaysOf(1)), DayName);
INSTANTIATE_TEST_SUITE_P(Restaurant2, CampaignDay, ::testing::ValuesIn(TenDaysOf(2)), DayName);
INSTANTIATE_TEST_SUITE_P(Restaurant3, CampaignDay, ::testing::ValuesIn(TenDaysOf(3)), DayName);
INSTANTIATE_TEST_SUITE_P(Restaurant4, CampaignDay, ::testing::ValuesIn(TenDaysOf(4)), DayName);

} // namespace
