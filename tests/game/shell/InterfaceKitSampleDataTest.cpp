#include "engine/core/BasicProperties.h"
#include "engine/core/DataManager.h"
#include "engine/core/PropertyStore.h"
#include "engine/graphics/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/LabelLetters.h"
#include "engine/scene/Sprite.h"
#include "game/shell/EventBar.h"
#include "game/shell/LabelTicker.h"
#include "game/shell/ModifierLabelValue.h"
#include "game/shell/MovePaths.h"
#include "game/shell/ProgressBar.h"
#include "game/shell/ResourceLookup.h"
#include "game/shell/ThresholdSprite.h"
#include "tests/game/shell/GameRenderTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using RenderTesting::NearPixel;
using RenderTesting::Picture;

// Colours of the sample pictures (data/samples/interface.pictures).
constexpr uint32_t kBarBack = 0xFF3A2A1A;
constexpr uint32_t kBarCursor = 0xFFF4E6C8;
constexpr uint32_t kClockRing = 0xFF3D6FD9;

int Red(uint32_t argb)
{
    return static_cast<int>((argb >> 16) & 0xFF);
}

int Green(uint32_t argb)
{
    return static_cast<int>((argb >> 8) & 0xFF);
}

int Blue(uint32_t argb)
{
    return static_cast<int>(argb & 0xFF);
}

// The sample data as the game loads it, drawn by the software device into a
// 320 x 200 window.
class InterfaceKitSampleData : public GameRenderTesting::GameRenderFixture {
protected:
    void SetUp() override
    {
        GameRenderFixture::SetUp();
        MakeWindow(320, 200);
        ASSERT_NO_FATAL_FAILURE(StartIn(TestSupport::SourceFolder() + "/data"));
        RunManifestCommand("basicproperties");
        RunManifestCommand("datamanager");
        RunManifestCommand("resourcemanager");
    }

    // The manifest's command of that name with its files only: nothing is
    // queued for the loader thread, every resource loads when first asked for.
    void RunManifestCommand(const std::string& name)
    {
        Qor2::PropertyStore manifest;
        ASSERT_TRUE(manifest.LoadFile("properties/application.xml", 0));
        const auto commands = manifest.GetPropertyVector("commands");
        ASSERT_TRUE(commands);
        for (int32_t i = 0; i < commands->GetCount(); ++i) {
            const auto command = commands->GetItemNode(i);
            if (!command || command->GetPropertyString("name") != name)
                continue;
            auto trimmed = boost::make_shared<Qor2::PropertyNode>("", "Command");
            trimmed->AddValue(new Qor2::PropertyValue("name", name, true));
            if (const auto files = command->GetPropertyVector("files"))
                trimmed->Add(files);
            m_Application->ExecuteCommand(trimmed);
            return;
        }
        FAIL() << "the manifest has no command " << name;
    }
};

TEST_F(InterfaceKitSampleData, BarsEventBarAndClockRingAtHalfWay)
{
    // A fill bar centred at (70, 20): back 128 x 24, fill 120 x 16.
    auto* fill = new FillProgressBar();
    fill->SetPosition(70.0f, 20.0f);
    fill->SetBackImage("INGAME_BAR_BACK", "ingame");
    fill->SetFillImage("INGAME_BAR_FILL", "ingame");
    fill->SetProgress(0.5f);
    root->AddChild(fill);
    // A cursor bar centred at (70, 60), the cursor 8 x 28 between -60 and 60.
    auto* cursor = new CursorProgressBar();
    cursor->SetPosition(70.0f, 60.0f);
    cursor->SetBackImage("INGAME_BAR_BACK", "ingame");
    cursor->SetCursorImage("INGAME_BAR_CURSOR", "ingame");
    cursor->SetMin(-60.0f);
    cursor->SetMax(60.0f);
    cursor->SetProgress(0.5f);
    root->AddChild(cursor);
    // The event bar at (10, 100): curtain 64 x 44 at (129, 99), time bar
    // 100 x 8 at (11, 134).
    auto* bar = dynamic_cast<EventBar*>(
        m_Application->GetObjectFactory()->Create(boost::make_shared<Qor2::PropertyNode>("EVENT_BAR", "EventBar")));
    ASSERT_TRUE(bar);
    bar->SetPosition(10.0f, 100.0f);
    root->AddChild(bar);
    bar->SetOutputAlpha(1.0f);
    bar->SetTargetAmount(10.0f);
    bar->IncrementProgress(5.0f);
    bar->SetDescriptionText("Cakes");
    // The clock ring centred at (260, 60), 64 x 64, filled to its half.
    auto* ring = new ThresholdSprite(false, 0.0f);
    ring->SetThresholdImage(FindMask("GUI_CLOCK_RING_MASK", "scenegame"));
    CreateThresholdOverlay(ring, FindImage("GUI_CLOCK_RING", "scenegame"));
    ring->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    ring->SetPosition(260.0f, 60.0f);
    ring->SetThreshold(0.5f);
    root->AddChild(ring);

    const Picture picture = Draw();
    const auto expect = [&](int x, int y, uint32_t color, const char* what) {
        EXPECT_TRUE(NearPixel(picture.At(x, y), color, 3)) << what << " at " << x << ", " << y;
    };
    const auto differs = [&](int x, int y, uint32_t color, const char* what) {
        EXPECT_FALSE(NearPixel(picture.At(x, y), color, 24)) << what << " at " << x << ", " << y;
    };
    // Fill bar: the fill's left half covers the back, its right half is cut.
    differs(30, 20, kBarBack, "the fill's left half");
    expect(110, 20, kBarBack, "the back under the cut half");
    expect(8, 20, kBarBack, "the back's rim");
    // Cursor bar: the cursor stands in the middle.
    expect(70, 60, kBarCursor, "the cursor");
    expect(50, 60, kBarBack, "the back beside it");
    // Event bar: the curtain down over the subject, the time bar half shown.
    // The curtain reads as one: red cloth whose pleats are lighter in their
    // middle than in their folds, a golden valance on top and a golden
    // fringe at the bottom (the picture's pixel (x, y) is at (129 + x, 99 + y)).
    const auto red = [](uint32_t c) { return Red(c) > 2 * Green(c) && Red(c) > 2 * Blue(c); };
    const auto golden = [](uint32_t c) { return Red(c) > 150 && Green(c) > 110 && Blue(c) < Green(c) / 2; };
    const uint32_t pleat = picture.At(129 + 15, 99 + 25);
    const uint32_t fold = picture.At(129 + 21, 99 + 25);
    EXPECT_TRUE(red(pleat) && red(fold)) << std::hex << pleat << " " << fold;
    EXPECT_GT(Red(pleat), Red(fold) + 30) << "the pleat's middle catches the light";
    EXPECT_TRUE(golden(picture.At(129 + 32, 99 + 1))) << "the valance's top";
    EXPECT_TRUE(golden(picture.At(129 + 32, 99 + 42))) << "the fringe";
    differs(30, 138, kBackground, "the time bar's shown half");
    expect(90, 138, kBackground, "the time bar's hidden half");
    // Clock ring: the mask's levels grow clockwise from twelve o'clock, so a
    // half shows the right half of the ring only.
    expect(260 + 27, 60, kClockRing, "three o'clock");
    expect(260 - 27, 60, kBackground, "nine o'clock");
    expect(260, 60, kBackground, "the ring's hole");
}

} // namespace

TEST_F(InterfaceKitSampleData, TheKitsBlueprintsAndConstantsBuildFromTheSampleData)
{
    const boost::shared_ptr<Qor2::DataManager> data = m_Application->GetDataManager();
    Qor2::SmartPtr<Qor2::Label> floater = dynamic_cast<Qor2::Label*>(data->CreateBlueprint("LABEL_FLOATER_NORMAL"));
    EXPECT_TRUE(floater.Get());
    Qor2::SmartPtr<Qor2::LabelLetters> letters
        = dynamic_cast<Qor2::LabelLetters*>(data->CreateBlueprint("LABEL_FLOATER_SPRITELABEL"));
    EXPECT_TRUE(letters.Get());
    Qor2::SmartPtr<LabelTicker> ticker = dynamic_cast<LabelTicker*>(data->CreateBlueprint("DECORATION_CREDITS_TICKER"));
    ASSERT_TRUE(ticker.Get());
    const ModifierLabelValue& value = *ticker->GetValueModifier();
    ASSERT_TRUE(value.GetLabel());
    EXPECT_TRUE(value.GetLabel()->GetFont());
    EXPECT_TRUE(value.GetTickSound()) << "SOUND_TICKER_TICK";
    EXPECT_EQ(value.GetCountingStyle(), ModifierLabelValue::COUNT_TENFOLD);
    EXPECT_TRUE(FindFont("INGAME_FONT_FLOATER", "ingame"));
    EXPECT_EQ(FindImage("SPARKLE_MEDIUM", "default")->GetFrameCount(), 14);
    EXPECT_TRUE(FindImage("INGAME_BIG_HEART", "ingame"));

    const boost::shared_ptr<Qor2::BasicProperties> constants = m_Application->GetBasicProperties();
    EXPECT_GT(constants->GetInteger("CURTAIN_RAISE_LOWER_TIME"), 0);
    EXPECT_GT(constants->GetFloat("FLOATER_MAX_WIDTH"), 0.0f);
    EXPECT_LT(constants->GetInteger("SWING_MIN_DELAY"), constants->GetInteger("SWING_MAX_DELAY"));
    const Qor2::SmartPtr<Qor2::PolygonF> path = ReadPolygonPath(
        nullptr, constants->GetFloat("SNOWFLAKE_SPEED"), 0, true, constants->GetVector("SNOWFLAKE_POSITIONS_1"));
    EXPECT_EQ(path->GetPointCount(), 4 * 30 + 1) << "five points, smoothed";
}
