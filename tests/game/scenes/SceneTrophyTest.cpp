/*
 * Drives the trophy room with pointer moves and clicks and reads back its hovered place, labels,
 * pictures and buttons. The fixture makes a player current and creates the scene; a test then sets
 * awards, counters or career progress on that player, calls Enter, and only then points or clicks.
 * Places count from 0 to 17 across the box, while trophy ids and the numbers in picture names
 * count from 1. Tables of cases cover the grey values that code the compartments, the show button
 * and the label texts, and the last test plays the fireworks to their end.
 */
#include "tests/game/shell/GameDialogTestSupport.h"
#include "tests/support/RowNames.h"

#include "engine/core/PropertyStore.h"
#include "engine/graphics/Image.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/media/ParticleEffect.h"
#include "engine/resources/Mask.h"
#include "engine/resources/MaskData.h"
#include "game/scenes/FireworksShow.h"
#include "game/scenes/SceneTrophy.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/Trophy.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/ResourceLookup.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sample box: 288 x 216 at (480, 80), six compartments in a row, three
// rows, walls of 4 pixels.
constexpr float kBoxX = 480.0f;
constexpr float kBoxY = 80.0f;
constexpr float kWall = 4.0f;
// Six compartments have seven walls around them: (288 - 28) / 6 is about 43.33 pixels. The height
// has four walls for three rows: (216 - 16) / 3 is about 66.67.
constexpr float kCompartmentWidth = (288.0f - 7 * kWall) / 6;
constexpr float kCompartmentHeight = (216.0f - 4 * kWall) / 3;

// Column is place % 6 and row is place / 6. Place 7 is column 1, row 1: x = 480 + 4 + 47.33 +
// 21.67 = 553 and y = 80 + 4 + 70.67 + 33.33 = 188.
Qor2::Point_t<float> CompartmentMiddle(int32_t place)
{
    return { kBoxX + kWall + (place % 6) * (kCompartmentWidth + kWall) + kCompartmentWidth / 2,
        kBoxY + kWall + (place / 6) * (kCompartmentHeight + kWall) + kCompartmentHeight / 2 };
}

class TrophyRoomFixture : public GameDialogTesting::GameDialogWithSoundFixture {
protected:
    void SetUp() override
    {
        GameDialogWithSoundFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Trophies() goes through the current player, so there must be one before a test can award
        // anything.
        game->GetPlayerManager()->AddPlayer(boost::make_shared<BrunchleyPlayer>("Tester"));
        game->GetPlayerManager()->SetCurrentPlayer("Tester");
        room = dynamic_cast<SceneTrophy*>(game->GetSceneManager()->CreateScene("SCENE_TROPHY", std::string()));
        ASSERT_TRUE(room);
    }

    std::set<std::string> Commands() const override
    {
        std::set<std::string> commands = GameDialogTesting::DialogCommands();
        commands.insert("particlemanager");
        return commands;
    }

    void TearDown() override
    {
        // The pointer does not own the scene; it is cleared before the base takes the game down,
        // so that it never dangles.
        room = nullptr;
        GameDialogWithSoundFixture::TearDown();
    }

    static BrunchleyTrophyManager& Trophies() { return *GetCurrentPlayer()->GetTrophyManager(); }
    static void Award(const char* name) { Trophies().FindTrophy(name)->SetAwarded(true); }

    // SetNextScene only asks for the change; the frame after it carries it out, which the
    // assertion confirms.
    void Enter()
    {
        game->GetSceneManager()->SetNextScene(room);
        Frame();
        ASSERT_EQ(game->GetSceneManager()->GetCurrentScene(), room);
    }

    bool MovePointer(const Qor2::Point_t<float>& at)
    {
        const Qor2::MouseMessageData move(0, at.x, at.y, false);
        return room->OnMouseMove(&move);
    }

    // A screen point on the trophy picture of the place, where its hit mask
    // is set.
    Qor2::Point_t<float> PointOnRocket(int32_t place) const
    {
        const Qor2::Sprite* rocket = room->GetRocket(place);
        const auto mask = FindMask("TROPHY_ROCKET_" + std::to_string(place + 1) + "_HIT", "trophy");
        if (!rocket || !mask)
            return { -1.0f, -1.0f };
        // Searches the picture's middle column from half height up to the top row for a set mask
        // bit. The added 0.5 aims at the pixel's centre. Without a hit the point is (-1, -1), off
        // the screen, so the caller's hover check fails.
        const int32_t middle = static_cast<int32_t>(rocket->GetWidth()) / 2;
        for (int32_t y = static_cast<int32_t>(rocket->GetHeight()) / 2; y >= 0; --y) {
            if (mask->TestBit(middle, y))
                return rocket->LocalToScreen(middle + 0.5f, y + 0.5f);
        }
        return { -1.0f, -1.0f };
    }

    std::string Text(const char* label) const
    {
        const auto* found = dynamic_cast<Qor2::Label*>(room->FindChild(label, true));
        // A missing label reads "(none)" and not "", so a test that expects an empty text still
        // needs the label to exist.
        return found ? found->GetText().GetString() : "(none)";
    }

    std::string RocketPicture(int32_t place) const
    {
        const Qor2::Sprite* rocket = room->GetRocket(place);
        const auto look = FindImage("TROPHY_ROCKET_" + std::to_string(place + 1) + "_HOVER", "trophy");
        // Compares the image object itself with the hover image; any other picture, or no rocket
        // at all, reads as "rest".
        return rocket && rocket->GetResourceImage() == look ? "hover" : "rest";
    }

    Qor2::Button* Button(const char* name) const { return dynamic_cast<Qor2::Button*>(room->FindChild(name, true)); }

    SceneTrophy* room = nullptr;
};

using TrophyRoom = TrophyRoomFixture;

struct BoxValueCase {
    const char* name;
    int32_t value;
    int32_t place;
};

// The rows fit steps of 255 / 20 = 12.75, with the place being 19 minus the whole steps. Value 26
// is two steps, place 17; 38 is still under the third step at 38.25; 243 is nineteen steps, place
// 0. Fewer than two steps, or all twenty at 255, give no place.
const BoxValueCase kBoxValues[] = {
    { "black", 0, -1 },
    { "just below two steps", 25, -1 },
    { "two steps, the last place", 26, 17 },
    { "just below three steps", 38, 17 },
    { "nineteen steps, the first place", 243, 0 },
    { "just below white", 254, 0 },
    { "white", 255, -1 },
    { "eighteen steps", 230, 1 },
};

// The function under test is static, so these rows need no game and no scene.
class TrophyBoxValues : public ::testing::TestWithParam<BoxValueCase> { };

TEST_P(TrophyBoxValues, AGreyValueCodesTheCompartment)
{
    EXPECT_EQ(SceneTrophy::CompartmentOfValue(GetParam().value), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrophyBoxValues, ::testing::ValuesIn(kBoxValues), TestSupport::RowsNamedBy(&BoxValueCase::name));

// The hit picture and the highlight's mask are drawn from one layout: every
// compartment reads back as its place, and its mask level is one that the
// place's threshold alone lights.
TEST_F(TrophyRoom, EveryCompartmentOfTheSampleBoxIsFoundAndLitAlone)
{
    Enter();
    const auto mask = FindMask("TROPHY_MASK", "trophy");
    ASSERT_TRUE(mask && mask->GetMaskData());
    for (int32_t place = 0; place < 18; ++place) {
        const Qor2::Point_t<float> at = CompartmentMiddle(place);
        EXPECT_TRUE(MovePointer(at)) << place;
        EXPECT_EQ(room->GetHovered(), place);
        // For place 0 this is 0.97 * 255, cut to 247, so the mask value must lie in 238 to 246;
        // for place 1 it is 234, so 225 to 233. Levels lie about 12.75 apart and the bands span
        // nine values, so no value fits two places.
        const int32_t level = static_cast<int32_t>((1.02f - (place + 1) / 20.0f) * 255);
        // The mask is read in the box's own pixels, so the box corner comes off the screen point:
        // the middle of place 0 becomes (25, 37).
        const int32_t value
            = mask->GetMaskData()->GetByte(static_cast<int32_t>(at.x - kBoxX), static_cast<int32_t>(at.y - kBoxY));
        EXPECT_TRUE(value < level && value > level - 10) << place << ": " << value;
        // Leaving for an empty spot clears the hover, so that the next compartment is searched
        // from a clean start.
        EXPECT_FALSE(MovePointer({ 5.0f, 590.0f }));
    }
}

TEST_F(TrophyRoom, OfOverlappingPicturesTheHigherPlaceWins)
{
    Award("GRILLPRODUCTSMADE");
    Award("CLEANTABLES");
    Enter();
    // Puts the lower place's picture onto the higher one's spot, so that both lie there and the
    // order of the search decides.
    room->GetRocket(1)->SetPosition(room->GetRocket(4)->GetX(), room->GetRocket(4)->GetY());
    EXPECT_TRUE(MovePointer(PointOnRocket(4)));
    EXPECT_EQ(room->GetHovered(), 4);
    EXPECT_EQ(RocketPicture(4), "hover");
    EXPECT_EQ(RocketPicture(1), "rest");
    EXPECT_EQ(Text("LABEL_TROPHY_TITLE"), "Spotless tables");
    EXPECT_EQ(Text("LABEL_TROPHY_DESCRIPTION"), "The tables shone all career long.");
}

// From trophy 1 straight onto compartment 6: the first move finds nothing,
// the next one the compartment, of a trophy not yet awarded.
TEST_F(TrophyRoom, AMoveFromOneTrophyOntoAnothersCompartmentFirstReportsNothing)
{
    Award("FOUNDLARKSPIREOBJECTS");
    Enter();
    EXPECT_TRUE(MovePointer(PointOnRocket(0)));
    EXPECT_EQ(room->GetHovered(), 0);
    EXPECT_FALSE(MovePointer(CompartmentMiddle(5)));
    EXPECT_EQ(room->GetHovered(), -1);
    EXPECT_EQ(Text("LABEL_TROPHY_TITLE"), "Trophies");
    EXPECT_EQ(RocketPicture(0), "rest");
    EXPECT_TRUE(MovePointer(CompartmentMiddle(5)));
    EXPECT_EQ(room->GetHovered(), 5);
    EXPECT_EQ(Text("LABEL_TROPHY_TITLE"), "Ready before they asked");
    EXPECT_EQ(Text("LABEL_TROPHY_DESCRIPTION"), "Have an order ready before the guest asks for it.");
}

TEST_F(TrophyRoom, EnteringShowsAndMarksShownEveryAwardedTrophy)
{
    Award("FOUNDLARKSPIREOBJECTS");
    Award("GOTALLOTHERTROPHIES");
    Enter();
    for (int32_t i = 0; i < Trophies().GetNumTrophies(); ++i) {
        const auto trophy = Trophies().GetTrophy(i);
        // Comparing the two flags checks both directions: an awarded trophy must be marked shown,
        // and one not awarded must stay unmarked.
        EXPECT_EQ(trophy->IsShown(), trophy->IsAwarded()) << trophy->GetName();
        EXPECT_EQ(room->GetRocket(trophy->GetTrophyId() - 1)->IsVisible(), trophy->IsAwarded()) << trophy->GetName();
    }
    EXPECT_FALSE(room->GetRocket(15)->IsVisible()) << "the place without a trophy";
}

struct FurthestCase {
    const char* name;
    int32_t restaurant;
    int32_t day;
    bool shown;
};

// Both indices count from 0, so the last day is restaurant 4, day 9. A finished career stands one
// past it in both, at 5 and 10.
const FurthestCase kFurthestCases[] = {
    { "the career finished", 5, 10, true },
    { "the last day reached", 4, 9, false },
    { "the first day", 0, 0, false },
};

class TrophyRoomShowButton : public TrophyRoomFixture, public ::testing::WithParamInterface<FurthestCase> { };

TEST_P(TrophyRoomShowButton, TheShowButtonIsThereOnlyOnceTheCareerIsFinished)
{
    GetCurrentPlayer()->m_LastRestaurantIdx = GetParam().restaurant;
    GetCurrentPlayer()->m_LastDayIdx = GetParam().day;
    Enter();
    ASSERT_TRUE(Button("BUTTON_SHOW"));
    EXPECT_EQ(Button("BUTTON_SHOW")->IsVisible(), GetParam().shown);
    EXPECT_EQ(Button("BUTTON_SHOW")->IsEnabled(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrophyRoomShowButton, ::testing::ValuesIn(kFurthestCases), TestSupport::RowsNamedBy(&FurthestCase::name));

// A null "awarded" leaves the trophy unearned, so the row expects the text that tells how to earn
// it.
struct CounterCase {
    const char* name;
    int32_t place;
    const char* awarded;
    const char* description;
    const char* counter;
};

// Counters 1234 deliveries, 3 customers, partner 2.
const CounterCase kCounterCases[] = {
    { "deliveries with digit groups", 16, nullptr, "Accept a great many deliveries.", "Deliveries accepted: 1,234" },
    { "customers served", 7, nullptr, "Serve a great many customers.", "Customers served: 3" },
    { "a trophy without counter", 5, nullptr, "Have an order ready before the guest asks for it.", "" },
    { "the empty place", 15, nullptr, "Point at a trophy or at its compartment of the box.", "" },
    { "the partner's name", 13, "PARTNERCHOSEN", "Maelis the florist is your partner.", "" },
    { "an awarded trophy shows no counter", 16, "DELIVERIESACCEPTED", "Every delivery was taken in.", "" },
};

class TrophyRoomTexts : public TrophyRoomFixture, public ::testing::WithParamInterface<CounterCase> { };

TEST_P(TrophyRoomTexts, ACompartmentShowsItsTrophysDescriptionAndProgress)
{
    Qor2::PropertyStore counters;
    ASSERT_TRUE(counters.ParseText(R"(<root><Node id="t" deliv="1234" cust="3" partner="2"/></root>)"));
    Trophies().Load(counters.GetPropertyNode("t"));
    // The award follows the load, so the loaded state cannot replace it.
    if (GetParam().awarded)
        Award(GetParam().awarded);
    Enter();
    // Points at the compartment and not at the rocket, because a trophy not yet awarded has no
    // visible picture to hit.
    MovePointer(CompartmentMiddle(GetParam().place));
    EXPECT_EQ(Text("LABEL_TROPHY_DESCRIPTION"), GetParam().description);
    EXPECT_EQ(Text("LABEL_TROPHY_COUNTER"), GetParam().counter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrophyRoomTexts, ::testing::ValuesIn(kCounterCases), TestSupport::RowsNamedBy(&CounterCase::name));

TEST_F(TrophyRoom, APartnerWithoutANameShowsADash)
{
    Qor2::PropertyStore counters;
    ASSERT_TRUE(counters.ParseText(R"(<root><Node id="t" partner="9"/></root>)"));
    Trophies().Load(counters.GetPropertyNode("t"));
    Award("PARTNERCHOSEN");
    Enter();
    // Shows that the number 9 did arrive, so the dash below comes from the missing name and not
    // from a lost counter.
    EXPECT_EQ(SceneTrophy::GetTrophyCounter(13), 9);
    MovePointer(CompartmentMiddle(13));
    EXPECT_EQ(Text("LABEL_TROPHY_DESCRIPTION"), "- is your partner.");
}

// A finished career with two awarded trophies: "BUTTON_SHOW" plays their two
// rockets with the buttons off, then gives the room back.
TEST_F(TrophyRoom, AFinishedCareerPlaysTheAwardedTrophiesOnTheShowButton)
{
    GetCurrentPlayer()->m_LastRestaurantIdx = 5;
    GetCurrentPlayer()->m_LastDayIdx = 10;
    Award("FOUNDLARKSPIREOBJECTS");
    Award("DELIVERIESACCEPTED");
    Enter();
    ClickOn(*Button("BUTTON_SHOW"));
    Frame();
    ASSERT_TRUE(room->IsFireworksRunning());
    EXPECT_FALSE(Button("BUTTON_BACK")->IsClickable());
    // Counts 20 ms a frame, at most 1000 frames, so a show that never ends fails the check below
    // instead of hanging the test.
    for (int32_t t = 0; t < 20000 && room->IsFireworksRunning(); t += 20)
        Frame();
    EXPECT_FALSE(room->IsFireworksRunning());
    std::vector<std::string> launched;
    for (const auto& trail : room->GetFireworks()->GetTrailEffects())
        launched.push_back(trail.first);
    // The first number is the place plus one: the deliveries trophy at place 16 gives ROCKET_17_1.
    // The comparison also fixes the order, in which "17" comes before "1_" just as it does when
    // the names are sorted by character.
    EXPECT_EQ(launched, (std::vector<std::string> { "ROCKET_17_1", "ROCKET_1_1" }));
    EXPECT_TRUE(Button("BUTTON_BACK")->IsClickable());
    EXPECT_TRUE(Button("BUTTON_SHOW")->IsClickable());
}

} // namespace
