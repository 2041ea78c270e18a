/*
 * Scrolls a stack of text lines once through a band and closes when the time is up. The
 * constructor reads the band and timings from the definition node and stacks the lines. Activate
 * queues the timed close and starts the scroll from the same timings, while Update adds up the
 * time that OnMouseDown checks before it lets a press close early.
 */
#include "game/shell/DialogCredits.h"

#include "engine/core/CLocaleNumbers.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Label.h"
#include "game/shell/CreditColumn.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFunction.h"

namespace {

// How far past the band's bottom the column ends its scroll.
constexpr float kScrollPastBand = 140.0f;

// A missing key reads as 0, which matches the members' defaults.
float ReadFloat(const Qor2::PropertyNode& node, const char* key)
{
    return node.HasProperty(key) ? static_cast<float>(Qor2::ScanDouble(node.GetPropertyString(key))) : 0.0f;
}

} // namespace

DialogCredits::DialogCredits(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogBrunchley(node, sceneManager)
{
    if (node) {
        m_ClipY = ReadFloat(*node, "clipy");
        m_ClipHeight = ReadFloat(*node, "clipheight");
        m_ScrollDuration = CreditColumn::ReadInteger(*node, "scrollduration");
        m_Delay = CreditColumn::ReadInteger(*node, "delay");
    }
    // The lines are found again when needed: each is removed once it has
    // scrolled through.
    if (GameNode* components = GetComponents()) {
        const CreditColumn::Lines lines = CreditColumn::FindLines(*components);
        CreditColumn::AttachLogo(*components, lines);
        CreditColumn::Stack(lines, 0.0f, m_ClipY, GetWidth(), m_ClipHeight, kLineTighten);
    }
}

bool DialogCredits::Activate()
{
    const bool centred = DialogBrunchley::Activate();
    PaintBackground();
    GameNode* components = GetComponents();
    if (!components)
        return centred;
    // The close waits for the scroll plus twice the delay: a duration of 60000 and a delay of 2000
    // give 64000 ms.
    components->AddModifier(new Qor2::ModifierDelay(m_ScrollDuration + 2 * m_Delay), true);
    components->AddModifier(
        new Qor2::ModifierFunction("", static_cast<Qor2::GameNode*>(this), &DialogBrunchley::CloseSelf), true);
    const CreditColumn::Lines lines = CreditColumn::FindLines(*components);
    // With the column ending at 1500 and a band 400 high from 100, the distance is 1500 - 500 +
    // 140 = 1140, which leaves the column's end at 360.
    const float distance = CreditColumn::Bottom(lines) - (m_ClipHeight + m_ClipY) + kScrollPastBand;
    CreditColumn::ScrollUp(lines, m_Delay, m_ScrollDuration, distance, true);
    return centred;
}

void DialogCredits::Update(int32_t elapsedMs)
{
    DialogBrunchley::Update(elapsedMs);
    m_Elapsed += elapsedMs;
}

bool DialogCredits::OnMouseDown(const Qor2::MouseMessageData*)
{
    if (m_Elapsed > kClickableAfterMs)
        CloseSelf(static_cast<Qor2::GameNode*>(this), nullptr);
    return true;
}

Qor2::BaseObject* DialogCredits::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogCredits(node, Qor2::GetApplicationSceneManager());
}
