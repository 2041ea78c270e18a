/*
 * Makes short-lived texts that pop up, stay a moment and remove themselves. One kind animates the
 * label as a whole, the other each letter sprite on its own. Both are made from a blueprint, set
 * up, added to the parent, pushed inside the margins and only then given their modifiers. A
 * blocking modifier holds back those queued after it, while the others run alongside. The last one
 * removes the floater, so a caller should not count on the returned pointer beyond that.
 */
#include "engine/gui/Label.h"
#include "engine/gui/LabelLetters.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/scene/ModifierVisible.h"
#include "game/shell/FactoryObjects.h"
#include "game/shell/FloaterLayer.h"
#include "game/shell/GameConstants.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ResourceLookup.h"

namespace {

const char* const kFloaterFont = "INGAME_FONT_FLOATER";
const char* const kFloaterSection = "ingame";

// The screen's margins for floaters; there is none at the bottom.
constexpr float kLeftMargin = 10.0f;
constexpr float kRightMargin = 790.0f;
constexpr float kTopMargin = 60.0f;

void SetUpFloater(
    Qor2::Label& floater, const Qor2::Color& color, const std::string& text, float x, float y, bool wrapToMaxWidth)
{
    floater.SetFont(FindFont(kFloaterFont, kFloaterSection));
    floater.SetColorRGB(color);
    if (wrapToMaxWidth) {
        const float width = GetConstantFloat("FLOATER_MAX_WIDTH");
        floater.SetWidth(width);
        floater.SetBoxWidth(width);
        floater.SetWrapStyle(Qor2::LABEL_WRAP_WORDWRAP);
    }
    floater.SetText(text);
    floater.SetAlignH(Qor2::LABEL_ALIGN_CENTER);
    // The given x and y are thus the middle of the text, and KeepFloaterOnScreen relies on it by
    // taking the anchor as the reach to both sides.
    floater.SetAnchorPointType(Qor2::ANCHOR_CENTER);
    floater.SetPosition(x, y);
}

// Hidden for the delay, then shown; nothing to wait for without a delay.
void WaitBeforeShowing(Qor2::GameNode& node, int32_t delay)
{
    if (delay <= 0)
        return;
    // The caller must queue a ModifierVisible next, or the node stays hidden after the delay.
    node.SetVisible(false);
    AppendModifier(node, new Qor2::ModifierDelay(delay), Qor2::MODIFIER_BLOCKING);
}

// After the delay the letter turns upright and grows for 300, rests for 800, then turns away and
// shrinks for 400, which makes 1500 in all. Its fade takes only the first 150 of that last part.
void AnimateLetter(Qor2::Sprite& letter, int32_t delay)
{
    letter.SetAlpha(0.0f);
    letter.SetRotation(1.5f);
    if (delay > 0)
        AppendModifier(letter, new Qor2::ModifierDelay(delay), Qor2::MODIFIER_BLOCKING);
    // Lasts no time: it makes the letter visible at the moment its growth starts.
    AppendModifier(letter, new Qor2::ModifierAlpha(1.0f, 1.0f, 0));
    AppendModifier(letter, new Qor2::ModifierRotation(0.0f, 300, Qor2::EASING_LINEAR));
    AppendModifier(letter, new Qor2::ModifierScale(0.0f, 0.0f, 1.0f, 1.0f, 300), Qor2::MODIFIER_BLOCKING);
    AppendModifier(letter, new Qor2::ModifierDelay(800), Qor2::MODIFIER_BLOCKING);
    AppendModifier(letter, new Qor2::ModifierAlpha(1.0f, 0.0f, 150));
    AppendModifier(letter, new Qor2::ModifierRotation(-1.0f, 400, Qor2::EASING_LINEAR));
    AppendModifier(letter, new Qor2::ModifierScale(1.0f, 1.0f, 0.0f, 0.0f, 400));
}

} // namespace

// Null when no day is being played or the blueprint gives no label, so callers must check.
Qor2::Label* CreateFloater(const std::string& text, float x, float y, int32_t delay)
{
    Qor2::GameNode* layer = GetFloaterLayer();
    return layer ? CreateLabelFloater(layer, text, x, y, delay) : nullptr;
}

Qor2::LabelLetters* CreateScoreFloater(const std::string& text, float x, float y, int32_t delay)
{
    Qor2::GameNode* layer = GetFloaterLayer();
    return layer ? CreateSpriteLabelFloater(layer, text, x, y, delay) : nullptr;
}

void KeepFloaterOnScreen(Qor2::Sprite& floater)
{
    // The fraction is dropped, so an anchor of 40.5 counts as 40 and does not put the text on a
    // half position.
    const float anchorX = static_cast<float>(static_cast<int32_t>(floater.GetAnchorX()));
    const float anchorY = static_cast<float>(static_cast<int32_t>(floater.GetAnchorY()));
    const Qor2::Point_t<float> screen = floater.GetScreenPosition();
    // The test uses screen positions, but SetX wants one relative to the parent. With an anchor of
    // 40 and the parent at 100, a floater at screen x 30 gets 40 + 10 - 100 = -50, which is 50 on
    // screen with its left edge at 10. A text too wide for both margins keeps to the left one.
    if (screen.x - anchorX <= kLeftMargin)
        floater.SetX(anchorX + kLeftMargin - floater.GetParentX());
    else if (screen.x + anchorX >= kRightMargin)
        floater.SetX(kRightMargin - anchorX - floater.GetParentX());
    if (screen.y - anchorY <= kTopMargin)
        floater.SetY(anchorY + kTopMargin - floater.GetParentY());
}

Qor2::Label* CreateLabelFloater(Qor2::GameNode* parent, const std::string& text, float x, float y, int32_t delay)
{
    if (!parent)
        return nullptr;
    Qor2::Label* floater = CreateBlueprintOf<Qor2::Label>("LABEL_FLOATER_NORMAL");
    if (!floater)
        return nullptr;
    SetUpFloater(*floater, Qor2::Color(1.0f, 0.0f, 1.0f, 0.0f), text, x, y, false);
    parent->AddChild(floater);
    // Needs the parent set, since it reads the screen position and the parent's offset.
    KeepFloaterOnScreen(*floater);

    WaitBeforeShowing(*floater, delay);
    AppendModifier(*floater, new Qor2::ModifierVisible(Qor2::VISIBLE_SHOW));
    // The three scalings follow one another, 75 + 50 + 50 = 175, and squash and stretch the text
    // before it settles at full size.
    AppendModifier(*floater, new Qor2::ModifierScale(0.0f, 0.0f, 1.2f, 0.85f, 75), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*floater, new Qor2::ModifierScale(1.2f, 0.85f, 0.8f, 1.15f, 50), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*floater, new Qor2::ModifierScale(0.8f, 1.15f, 1.0f, 1.0f, 50), Qor2::MODIFIER_BLOCKING);
    // Not blocking, so the rise of 30 runs beside the wait and the fade below; 1750 + 250 = 2000
    // makes them end together.
    AppendModifier(*floater, new Qor2::ModifierLocationLine(2000, 0.0f, -30.0f, true, Qor2::EASING_LINEAR));
    AppendModifier(*floater, new Qor2::ModifierDelay(1750), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*floater, new Qor2::ModifierAlpha(1.0f, 0.0f, 250), Qor2::MODIFIER_REMOVE_CLIENT);
    return floater;
}

Qor2::LabelLetters* CreateSpriteLabelFloater(
    Qor2::GameNode* parent, const std::string& text, float x, float y, int32_t delay)
{
    if (!parent)
        return nullptr;
    Qor2::LabelLetters* floater = CreateBlueprintOf<Qor2::LabelLetters>("LABEL_FLOATER_SPRITELABEL");
    if (!floater)
        return nullptr;
    SetUpFloater(*floater, Qor2::Color(1.0f, 1.0f, 1.0f, 1.0f), text, x, y, true);
    // The letters are built anew for the text just set, and before the loop below, which animates
    // the sprites in that list.
    floater->ClearLetters();
    floater->Layout(floater->GetLetters(), 0.0f, 0.0f);
    parent->AddChild(floater);
    KeepFloaterOnScreen(*floater);

    if (delay > 0) {
        WaitBeforeShowing(*floater, delay);
        AppendModifier(*floater, new Qor2::ModifierVisible(Qor2::VISIBLE_SHOW));
    }
    // Each letter has its own modifiers, so it gets the delay too and starts together with the
    // floater.
    for (const Qor2::SmartPtr<Qor2::Sprite>& letter : floater->GetLetters())
        AnimateLetter(*letter, delay);
    // Counted from the end of the delay, 3000 outlasts the 1500 of the letters, so none is cut
    // short by the removal.
    AppendModifier(*floater, new Qor2::ModifierDelay(3000), Qor2::MODIFIER_BLOCKING | Qor2::MODIFIER_REMOVE_CLIENT);
    return floater;
}
