#include "tests/game/scenes/SampleScenesFixture.h"
#include "tests/support/ScreenAreas.h"
#include "tests/support/game/PlayingDay.h"

#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/gui/Label.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/scenes/SceneGameIntro.h"
#include "game/scenes/SceneShop.h"
#include "game/service/Appliance.h"
#include "game/service/B2Person.h"
#include "game/service/ObjectManager.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/world/Grid.h"
#include "game/world/Level.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ScreenAreas::Area;
using ScreenAreas::Box;
using ScreenAreas::kNothing;
using ScreenAreas::Whole;

// Calls the function with each opaque pixel of the node's picture, at its
// place in the picture.
void ForEachPixel(const Qor2::Sprite& node, const std::function<void(uint32_t, int32_t, int32_t)>& visit)
{
    const boost::shared_ptr<Qor2::Image> image = node.GetResourceImage();
    const boost::shared_ptr<Qor2::ImageFrame> frame = image ? image->GetFrame(node.GetCurrentFrame()) : nullptr;
    ASSERT_TRUE(frame && frame->GetData() && frame->GetData()->Lock(true)) << node.GetName();
    for (int32_t y = 0; y < frame->GetHeight(); ++y) {
        for (int32_t x = 0; x < frame->GetWidth(); ++x) {
            const uint32_t argb = *frame->GetPixelAddress(x, y);
            if ((argb >> 24) >= 0x80)
                visit(argb, x, y);
        }
    }
    frame->GetData()->Unlock();
}

// The drawn part of the node's picture, its clear margins left out.
Area Drawn(const Qor2::Sprite& node)
{
    Box box = kNothing;
    ForEachPixel(node, [&box](uint32_t, int32_t x, int32_t y) {
        box = box.Joined(static_cast<float>(x), static_cast<float>(y)).Joined(x + 1.0f, y + 1.0f);
    });
    return { &node, box };
}

int32_t Channel(uint32_t argb, int32_t shift)
{
    return static_cast<int32_t>((argb >> shift) & 0xFF);
}

// How many of the picture's pixels under the cover are strokes of its
// words: far from the colour that mostly fills that part of it (its body,
// grain and faint lines stay nearer).
int32_t WordsUnder(const Qor2::Sprite& picture, const Area& cover)
{
    constexpr int32_t kStroke = 200;
    std::vector<uint32_t> under;
    ForEachPixel(picture, [&](uint32_t argb, int32_t x, int32_t y) {
        const Qor2::Point_t<float> at = picture.LocalToScreen(x + 0.5f, y + 0.5f);
        if (cover.Holds(at.x, at.y))
            under.push_back(argb);
    });
    int32_t body[3] = {};
    for (int32_t channel = 0; channel < 3 && !under.empty(); ++channel) {
        std::vector<int32_t> values;
        for (uint32_t argb : under)
            values.push_back(Channel(argb, channel * 8));
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        body[channel] = values[values.size() / 2];
    }
    return static_cast<int32_t>(std::count_if(under.begin(), under.end(), [&body](uint32_t argb) {
        int32_t distance = 0;
        for (int32_t channel = 0; channel < 3; ++channel)
            distance += std::abs(Channel(argb, channel * 8) - body[channel]);
        return distance > kStroke;
    }));
}

// The game's scenes made from the sample data over the sample pictures and
// fonts, each built as its first activation builds it.
class ScreenLayout : public GameDialogTesting::SampleScenesFixture {
protected:
    template <class T = Qor2::Scene> T& Built(const char* key)
    {
        auto* scene = dynamic_cast<T*>(game->GetSceneManager()->FindScene(key));
        EXPECT_TRUE(scene) << key;
        if (m_Built.insert(key).second)
            scene->CreateComponents();
        return *scene;
    }

    template <class T = Qor2::Sprite> T& Part(const char* scene, const char* name)
    {
        auto* part = dynamic_cast<T*>(Built(scene).FindChild(name, true));
        EXPECT_TRUE(part) << name << " in " << scene;
        return *part;
    }

    // Restaurant 0's first career day, entered as the game enters it.
    SceneGameCareer& CareerDay()
    {
        auto* day = dynamic_cast<SceneGameCareer*>(game->GetSceneManager()->FindScene("SCENE_GAME_CAREER"));
        EXPECT_TRUE(day);
        if (m_Built.insert("SCENE_GAME_CAREER").second) {
            game->GetSceneManager()->SetNextScene(day);
            Frame();
        }
        return *day;
    }

    // Frames of the running day until the condition holds, at most a minute
    // of game time.
    bool RunUntil(const std::function<bool()>& condition)
    {
        for (int32_t frame = 0; frame < 3000 && !condition(); ++frame)
            Frame();
        return condition();
    }

    // The career day's newest sign as it stands once its pieces have landed:
    // the board, the text and, on the day-start sign, the day.
    std::vector<Qor2::Sprite*> StandingSign()
    {
        Qor2::GameNode* sign = nullptr;
        for (Qor2::GameNode* node = CareerDay().GetOverlayNode()->GetFirstChild(); node;
             node = node->GetNextSibling()) {
            if (node->FindChild(SceneGameCareer::kStartsSign, false))
                sign = node;
        }
        std::vector<Qor2::Sprite*> pieces;
        for (Qor2::GameNode* piece = sign ? sign->GetFirstChild() : nullptr; piece; piece = piece->GetNextSibling()) {
            pieces.push_back(static_cast<Qor2::Sprite*>(piece));
            pieces.back()->SetScale(1.0f);
        }
        EXPECT_GE(pieces.size(), 2u) << "a sign stands";
        return pieces;
    }

    // The heroine's story button as the first day's script puts it beside
    // her.
    Qor2::Sprite& StoryButton()
    {
        const auto button = [this] {
            Level* level = CareerDay().GetLevel();
            return level ? dynamic_cast<Qor2::Sprite*>(level->GetInputNode()->FindChild("BUTTON_STORY", true))
                         : nullptr;
        };
        // Shown, and popped in to its own size.
        EXPECT_TRUE(RunUntil([&button] {
            return button() && button()->IsVisible()
                && std::all_of(button()->GetModifiers().begin(), button()->GetModifiers().end(),
                    [](const Qor2::SmartPtr<Qor2::Modifier>& modifier) { return modifier->IsFinished(); });
        }));
        return *button();
    }

    std::set<std::string> m_Built;
};

// What a screen means to show whole, a picture's words or else a part of
// the screen, and what stands over it there.
struct Sight {
    const Qor2::Sprite* words;
    Box part;
    std::vector<Area> covers;
};

// Each row names what a screen shows and what stands over it; nothing of it
// may be hidden.
TEST_F(ScreenLayout, NothingStandsOverWhatAScreenShows)
{
    struct Row {
        const char* what;
        std::function<Sight()> sight;
    };
    const Row rows[] = {
        // The movie bars cover the heads-up display, but not the targets.
        // Their markers wait off screen until a day places them along the
        // money bar, so only the height of the values counts.
        { "the introductory day's target values under the bottom movie bar",
            [this] {
                auto& intro = Built<SceneGameIntro>("SCENE_GAME_INTRO");
                intro.ShowBars(false);
                Box values = kNothing;
                for (const char* name : { "LABEL_TARGET_SCORE_VALUE", "LABEL_EXPERT_SCORE_VALUE" }) {
                    auto& value = Part<Qor2::Label>("SCENE_GAME_INTRO", name);
                    value.SetText("10");
                    values = values.Joined(Whole(value).OnScreen());
                }
                return Sight { nullptr, { 0.0f, values.top, 800.0f, values.bottom }, { Whole(*intro.GetBottomBar()) } };
            } },
        { "the map's calendar title under the first row of days",
            [this] {
                std::vector<Area> days;
                for (const char* day : { "DAY1", "DAY2", "DAY3", "DAY4", "DAY5" })
                    days.push_back(Whole(Part("SCENE_INTERSTITIAL", day)));
                return Sight { &Part("SCENE_INTERSTITIAL", "CALENDER"), kNothing, days };
            } },
        { "the day-start board's name under \"We are open!\" and the day",
            [this] {
                const std::vector<Qor2::Sprite*> sign = StandingSign();
                return Sight { sign[0], kNothing, { Drawn(*sign[1]), Whole(*sign[2]) } };
            } },
        { "the heroine at her counter under the courier handing over the parcel",
            [this] {
                CareerDay();
                const auto courier = [] { return TestSupport::FindDayPerson("COURIER"); };
                B2Person* heroine = g_PeopleManager->GetNorla();
                const bool standing = RunUntil([&] {
                    return heroine && courier() && !courier()->IsWalking()
                        && heroine->GetGridNode() == g_Grid->GetCounterNode();
                });
                EXPECT_TRUE(standing) << "the courier stands while the heroine is at her counter";
                if (!standing)
                    return Sight { nullptr, kNothing, {} };
                return Sight { nullptr, Drawn(*heroine).OnScreen(), { Drawn(*courier()) } };
            } },
        { "the coffee machine and its products under the heroine's story button",
            [this] {
                Qor2::Sprite& story = StoryButton();
                const Appliance* machine = g_ObjectManager->GetAppliance("COFFEE_MACHINE");
                Box shown = Whole(*machine).OnScreen();
                for (const Qor2::SmartPtr<Product>& product : machine->GetProducts())
                    shown = shown.Joined(Whole(*product).OnScreen());
                return Sight { nullptr, shown, { Whole(story) } };
            } },
        // Six places are the most a day gives: five, and one more on the
        // easy level.
        { "the heroine's tray at its widest under the money and the clock",
            [this] {
                CareerDay();
                g_WorkerTray->Init(6);
                auto& money = Part<Qor2::Label>("SCENE_GAME_CAREER", "LABEL_SCORE_VALUE");
                money.SetText("12.345");
                return Sight { nullptr, Whole(*g_WorkerTray).OnScreen(),
                    { Whole(Part<Qor2::Label>("SCENE_GAME_CAREER", "LABEL_SCORE_LABEL")), Whole(money),
                        Whole(Part("SCENE_GAME_CAREER", "GUI_CLOCK_FRAME")) } };
            } },
        { "the closed board's name under \"Closed\"",
            [this] {
                CareerDay().ShowClosedSign();
                const std::vector<Qor2::Sprite*> sign = StandingSign();
                return Sight { sign[0], kNothing, { Drawn(*sign[1]) } };
            } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Sight sight = row.sight();
        for (const Area& cover : sight.covers) {
            if (sight.words)
                EXPECT_EQ(WordsUnder(*sight.words, cover), 0) << "under " << cover.OnScreen();
            else
                EXPECT_FALSE(sight.part.Meets(cover.OnScreen())) << sight.part << " under " << cover.OnScreen();
        }
    }
}

// Every restaurant's upgrade headers stand on one line within their tab's
// top: wrapped, the second line hangs over the price; wider, the words run
// into the next tab's. Their descriptions fit the space an open tab leaves.
TEST_F(ScreenLayout, EveryShopHeaderStandsOnItsTab)
{
    constexpr float kRightMargin = 4.0f;
    auto& shop = Built<SceneShop>("SCENE_SHOP");
    for (int32_t restaurant = 0; restaurant < kNumRestaurants; ++restaurant) {
        GetCurrentPlayer()->SetCurrentRestaurantIndex(restaurant);
        shop.RefreshTexts();
        for (int32_t upgrade = 0; upgrade < SceneShop::kUpgrades; ++upgrade) {
            const Qor2::Label* header = shop.GetHeader(upgrade);
            const Qor2::Sprite* top = shop.GetTabTop(upgrade);
            ASSERT_TRUE(header && top);
            SCOPED_TRACE("restaurant " + std::to_string(restaurant) + ": " + header->GetText().GetString());
            EXPECT_EQ(header->GetLines().lines.Size(), 1);
            EXPECT_LE(header->GetX() + header->GetTextWidth(), top->GetWidth() - kRightMargin);
            const Qor2::Label* description = shop.GetDescription(upgrade);
            ASSERT_TRUE(description);
            EXPECT_LE(description->GetTextHeight(), description->GetBoxHeight()) << "the description's lines";
        }
    }
}

} // namespace
