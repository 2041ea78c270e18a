/*
 * Shows a playing scene's money, targets, day and clock. Create looks up the nodes of the scene's
 * tree once, builds the ticker, the clock ring and the two markers, and leaves pointers that the
 * other methods share and test for null, since a definition may lack a part. PrepareDay sets a
 * day's start values, after which ShowMoney and SetClock carry the running figures to the nodes.
 * The bar's clip width and the markers' positions both take an amount's share of the maximum times
 * the bar's width, so they follow one scale.
 */
#include "game/scenes/GameHud.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/DataManager.h"
#include "engine/core/GameText.h"
#include "engine/core/NumberText.h"
#include "engine/gui/Label.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/shell/EventBar.h"
#include "game/shell/LabelTicker.h"
#include "game/shell/ModifierLabelValue.h"
#include "game/shell/ResourceLookup.h"
#include "game/shell/ThresholdSprite.h"
#include "game/world/Level.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "scenegame";
constexpr const char* kClockFrame = "GUI_CLOCK_FRAME";
constexpr float kClockRingX = 342.0f;
constexpr float kClockRingY = 571.0f;
constexpr float kMarkerY = 14.0f;
constexpr float kFullTurn = 6.2831855f;

std::string StringConstant(const char* name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    // Without the properties the text is empty, so the day label still gets its number.
    return constants ? constants->GetString(name) : std::string();
}

Qor2::Sprite* NewMarker(const char* image)
{
    Qor2::Sprite* marker = NewSceneSprite(image, kSection, 0.0f, kMarkerY);
    marker->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    return marker;
}

void SetText(Qor2::Label* label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

} // namespace

std::string FormatHudAmount(int32_t amount)
{
    const std::string sign = amount < 0 ? "-" : "";
    // Negating as unsigned keeps the lowest int32_t defined: -2147483648 becomes 2147483648, which
    // a signed result could not hold. An amount of -1500 gives the sign "-" and the magnitude
    // 1500.
    const uint32_t magnitude = amount < 0 ? 0u - static_cast<uint32_t>(amount) : static_cast<uint32_t>(amount);
    return sign + Qor2::FormatThousands(magnitude, Qor2::GetText("CTEXT_DIGIT_GROUPING_SYMBOL"));
}

void GameHud::Create(Qor2::GameNode& components)
{
    m_DayLabel = FindSceneChild<Qor2::Label>(&components, "LABEL_CURRENT_DAY");
    m_ScoreCaption = FindSceneChild<Qor2::Label>(&components, "LABEL_SCORE_LABEL");
    m_ScoreLabel = FindSceneChild<Qor2::Label>(&components, "LABEL_SCORE_VALUE");
    m_TargetLabel = FindSceneChild<Qor2::Label>(&components, "LABEL_TARGET_SCORE_VALUE");
    m_ExpertLabel = FindSceneChild<Qor2::Label>(&components, "LABEL_EXPERT_SCORE_VALUE");
    m_EventBar = FindSceneChild<EventBar>(&components, "EVENT_BAR");

    const boost::shared_ptr<Qor2::DataManager> data = Qor2::AppDataManager();
    // The cast gives null for an absent blueprint and for one of another type alike, and both are
    // reported.
    m_ScoreTicker = data ? dynamic_cast<LabelTicker*>(data->CreateBlueprint("SCORE_TICKER")) : nullptr;
    if (m_ScoreTicker) {
        m_ScoreTicker->GetValueModifier()->SetLabel(m_ScoreLabel);
        components.AddChild(m_ScoreTicker);
    } else {
        ReportMissingSceneData("The blueprint SCORE_TICKER");
    }

    m_MoneyBar = FindSceneChild<Qor2::Sprite>(&components, "GUI_MONEY_BAR");
    m_ClockHand = FindSceneChild<Qor2::Sprite>(&components, "GUI_CLOCK_HAND");
    m_ClockFrame = FindSceneChild<Qor2::Sprite>(&components, kClockFrame);

    m_ClockRing = new ThresholdSprite(false, 0.0f);
    m_ClockRing->SetPivotPointType(Qor2::ANCHOR_CENTER);
    m_ClockRing->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    m_ClockRing->SetPosition(kClockRingX, kClockRingY);
    CreateThresholdOverlay(m_ClockRing, FindSceneImage("GUI_CLOCK_RING", kSection));
    m_ClockRing->SetThresholdImage(FindMask("GUI_CLOCK_RING_MASK", kSection));
    // The ring joins the frame's parent so that the two are siblings and can be ordered against
    // each other.
    if (m_ClockFrame && m_ClockFrame->GetParent()) {
        m_ClockFrame->GetParent()->AddChild(m_ClockRing);
        // The frame is drawn over the ring.
        Qor2::GameNode::MoveBehind(m_ClockRing, m_ClockFrame);
    } else {
        components.AddChild(m_ClockRing);
    }

    m_GoalCoins = NewMarker("GUI_GOAL_COINS");
    m_ExpertCoins = NewMarker("GUI_EXPERT_COINS");
    Qor2::GameNode* gui = FindSceneChild<Qor2::GameNode>(&components, "GUI");
    // A marker begins under the money bar, so kMarkerY counts from the bar; the later move to the
    // GUI node keeps it at that screen height.
    Qor2::GameNode* markerParent = m_MoneyBar ? static_cast<Qor2::GameNode*>(m_MoneyBar) : &components;
    for (auto [marker, label] :
        { std::make_pair(m_GoalCoins, m_TargetLabel), std::make_pair(m_ExpertCoins, m_ExpertLabel) }) {
        markerParent->AddChild(marker);
        // Each value travels with its marker.
        if (label)
            marker->AddChildKeepScreenPosition(label);
        if (gui)
            gui->AddChildKeepScreenPosition(marker);
    }
    // Comes last because it moves the markers: a label attached after it would keep its distance
    // from a marker at x 2000 and stand that far off when the marker returns.
    Reset();
}

void GameHud::ResetForDay()
{
    if (m_EventBar)
        m_EventBar->DeActivate();
    Reset();
}

void GameHud::Clear()
{
    Reset();
    if (m_DayLabel)
        m_DayLabel->SetText(std::string());
}

void GameHud::Reset()
{
    ClipMoneyBar(0.0f);
    // The markers may still be null here, so Reset and Clear also work before Create.
    for (Qor2::Sprite* marker : { m_GoalCoins, m_ExpertCoins }) {
        if (marker)
            marker->SetX(kOffScreenX);
    }
}

void GameHud::PrepareDay(const Level& level, int32_t dayIndex)
{
    if (m_ClockFrame) {
        // Modifiers go first, as one still changing the alpha would undo the next line.
        m_ClockFrame->RemoveModifiers();
        m_ClockFrame->SetAlpha(1.0f);
    }
    if (m_ClockHand)
        m_ClockHand->SetRotation(0.0f);
    if (m_ClockRing) {
        // Puts the normal picture back, which ShowClockWarning may have replaced on the day
        // before.
        CreateThresholdOverlay(m_ClockRing, FindSceneImage("GUI_CLOCK_RING", kSection));
        m_ClockRing->SetThreshold(0.0f);
    }
    // The index counts from 0 and the label from 1, so index 0 reads as day 1.
    SetText(m_DayLabel, StringConstant("TEXT_DAY") + " " + Qor2::IntToString(dayIndex + 1));
    SetText(m_ScoreCaption, StringConstant("TEXT_SCORE"));
    SetText(m_ScoreLabel, "0");
    SetText(m_TargetLabel, FormatHudAmount(level.GetTargetScore()));
    SetText(m_ExpertLabel, FormatHudAmount(level.GetExpertScore()));
    if (m_ScoreTicker) {
        ModifierLabelValue* value = m_ScoreTicker->GetValueModifier();
        value->SetStartValue(0);
        value->SetTargetValue(0);
        value->SetCurrentValue(0);
    }
    ClipMoneyBar(0.0f);
    if (m_GoalCoins)
        m_GoalCoins->SetX(MarkerX(level.GetTargetScore(), level.GetMaximumScore()));
    if (m_ExpertCoins)
        m_ExpertCoins->SetX(MarkerX(level.GetExpertScore(), level.GetMaximumScore()));
}

void GameHud::ShowMoney(int32_t shown, int32_t money, int32_t maximum)
{
    if (m_ScoreTicker) {
        ModifierLabelValue* value = m_ScoreTicker->GetValueModifier();
        // Any difference makes the ticker jump, so one that is ahead of shown goes back as well.
        // With the ticker at 100, shown 120 and money 150, the label jumps to 120 and then counts
        // to 150.
        if (value->GetCurrentValue() != shown) {
            value->SetCurrentValue(shown);
            value->UpdateLabel();
        }
        value->SetStartValue(value->GetCurrentValue());
        value->CountTo(money);
    }
    // The bar takes money at once and does not wait for the ticker. The maximum is tested before
    // it divides: 500 of 2000 on a bar 400 wide shows 100.
    const float width = m_MoneyBar && maximum > 0
        ? m_MoneyBar->GetWidth() * static_cast<float>(money) / static_cast<float>(maximum)
        : 0.0f;
    ClipMoneyBar(width);
}

void GameHud::SetClock(float share)
{
    const float capped = std::min(std::max(share, 0.0f), 1.0f);
    // A share of 0.25 turns the hand by about 1.57 radians. The upper limit holds for hand and
    // ring, the lower one for the ring only.
    if (m_ClockHand)
        m_ClockHand->SetRotation(std::min(share * kFullTurn, kFullTurn));
    if (m_ClockRing)
        m_ClockRing->SetThreshold(capped);
}

void GameHud::ShowClockWarning()
{
    if (m_ClockRing)
        CreateThresholdOverlay(m_ClockRing, FindSceneImage("GUI_CLOCK_RING_BAD", kSection));
}

void GameHud::ClipMoneyBar(float width)
{
    // Kept even without a bar, so GetMoneyBarShown answers with the last width asked for.
    m_MoneyBarShown = width;
    if (!m_MoneyBar)
        return;
    // The rectangle is fixed at the bar's screen position of this moment; after the bar moves, it
    // has to be clipped again.
    const Qor2::Point_t<float> at = m_MoneyBar->GetScreenPosition();
    m_MoneyBar->SetClipRect(at.x, at.y, width, kMoneyBarHeight);
}

float GameHud::MarkerX(int32_t amount, int32_t maximum) const
{
    // Without a maximum there is no bar to mark.
    if (!m_MoneyBar || maximum <= 0)
        return kOffScreenX;
    // With the bar at screen x 100 and 400 wide, 1500 of 2000 gives 100 + 300 = 400.
    return m_MoneyBar->GetScreenX() + m_MoneyBar->GetWidth() * static_cast<float>(amount) / static_cast<float>(maximum);
}
