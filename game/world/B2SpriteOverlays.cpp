/*
 * Manages the two extras a sprite can carry: a small overhead picture and the highlight that takes
 * its clicks. The name forms of the overhead methods look up a picture and pass it to the picture
 * form, which clears the old overhead before building a new one. A click travels from the
 * highlight through OnHighlightClicked and HighlightClicked to Click, where the script host is
 * asked before the virtual OnClick. Both extras are held in smart pointers that may be null, so
 * the methods test them before use.
 */
#include "game/world/B2Sprite.h"

#include "engine/graphics/Image.h"
#include "engine/scene/ModifierFrame.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/HLObject.h"
#include "game/world/Level.h"

namespace {

constexpr const char* kOverheadSection = "ingame";

// The untyped pointer is the one CreateHighlight gave to SetMethod. It was a B2Sprite pointer
// there and must be cast back to exactly that type.
int32_t OnHighlightClicked(void* sprite, void*)
{
    static_cast<B2Sprite*>(sprite)->HighlightClicked();
    return 0;
}

} // namespace

void B2Sprite::CreateOverhead(const boost::shared_ptr<Qor2::Image>& image)
{
    // Runs before the picture is tested, so a null picture simply removes the old overhead.
    RemoveOverhead();
    if (!image)
        return;
    // The height is taken relative to the anchor: with the default 8 and an anchor y of 92 the
    // overhead sits at -84.
    auto* overhead = new B2Sprite(m_OverheadX, m_OverheadY - GetAnchorY(), false, image);
    overhead->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    // Starts at nothing so that the pop-in can grow it to size.
    overhead->SetScale(0.0f);
    AddPopEffect(overhead, false, true, false);
    // A picture with a single frame needs no frame modifier.
    if (image->GetFrameCount() > 1)
        overhead->AddModifier(new Qor2::ModifierFrame(m_OverheadFrameTime, -1, Qor2::FRAME_FORWARD, false), true);
    Qor2::GameNode::SetParent(overhead, this);
    m_Overhead = overhead;
}

void B2Sprite::CreateOverhead(const std::string& name, const std::string& section)
{
    CreateOverhead(name.empty() ? boost::shared_ptr<Qor2::Image>() : FindImage(name, section));
}

void B2Sprite::CreateOverhead(const std::string& name)
{
    CreateOverhead(name, kOverheadSection);
}

void B2Sprite::CreateScreenOverhead(const boost::shared_ptr<Qor2::Image>& image)
{
    // The overhead is first placed as this sprite's child, which gives it the screen position that
    // the move to the screen layer then keeps. With no running level it stays a child.
    CreateOverhead(image);
    const Level* level = GetRunningLevel();
    if (m_Overhead && level)
        level->GetLayer(GAMELAYER_SCREEN)->AddChildKeepScreenPosition(m_Overhead.Get());
}

void B2Sprite::CreateScreenOverhead(const std::string& name, const std::string& section)
{
    CreateScreenOverhead(name.empty() ? boost::shared_ptr<Qor2::Image>() : FindImage(name, section));
}

void B2Sprite::CreateScreenOverhead(const std::string& name)
{
    CreateScreenOverhead(name, kOverheadSection);
}

void B2Sprite::RemoveOverhead()
{
    if (!m_Overhead)
        return;
    m_Overhead->SetObsolete(true);
    m_Overhead->SetVisible(false);
    m_Overhead = nullptr;
}

void B2Sprite::ClearOverhead()
{
    if (IsCutSceneSkipped()) {
        RemoveOverhead();
        return;
    }
    if (!m_Overhead)
        return;
    // The pop-out removes it; the sprite lets go at once.
    AddPopEffect(m_Overhead.Get(), true, false, false);
    // Forgetting it now lets a new overhead be created while the old one is still popping out.
    m_Overhead = nullptr;
}

void B2Sprite::CreateHighlight()
{
    RemoveHighlight();
    auto* highlight = new HLObject(0.0f, 0.0f, GetResourceImage());
    // The setters forward only later changes, so a new highlight has to be given the present
    // anchor, frame and flips here.
    highlight->SetAnchorPoint(GetAnchorX(), GetAnchorY());
    highlight->SetMethod(this, &OnHighlightClicked);
    highlight->SetName("HIGHLIGHT");
    highlight->SetCurrentFrame(GetCurrentFrame());
    highlight->SetFlipHorizontal((GetFlipFlags() & Qor2::FLIP_HORIZONTAL) != 0);
    highlight->SetFlipVertical((GetFlipFlags() & Qor2::FLIP_VERTICAL) != 0);
    Qor2::GameNode::SetParent(highlight, this);
    m_Highlight = highlight;
}

void B2Sprite::RemoveHighlight()
{
    if (!m_Highlight)
        return;
    // The level may still hold it as the hovered one.
    m_Highlight->SetMethod(nullptr, nullptr);
    m_Highlight->SetActive(false);
    m_Highlight->SetObsolete(true);
    m_Highlight = nullptr;
}

void B2Sprite::HighlightClicked()
{
    // The click's hooks may let go of this sprite.
    const Qor2::SmartPtr<B2Sprite> keep(this);
    Click();
    // Tested after Click, because the click's hooks may have replaced or removed the overhead.
    // Overheads without the hint tag stay.
    if (m_Overhead && m_Overhead->GetTag() == kHintArrowTag)
        ClearOverhead();
}

bool B2Sprite::Click()
{
    // With no script host, or when the host reports the click as unhandled, OnClick decides the
    // result.
    if (g_ScriptHost && g_ScriptHost->OnClickObject(*this))
        return true;
    return OnClick();
}

HLObject* B2Sprite::HitHighlight(float x, float y) const
{
    HLObject* highlight = GetHighlight();
    return highlight && highlight->IsInside(x, y) ? highlight : nullptr;
}

HLObject* B2Sprite::HoverCandidate(float x, float y, HLObject* found)
{
    // A busy entertainer's highlight is inactive, so it is never hit.
    HLObject* hit = HitHighlight(x, y);
    return hit ? hit : found;
}

bool B2Sprite::OnClick()
{
    // Outside a day no entertainer waits for its place. The click counts as
    // handled when it made the entertainer let go.
    Level* level = GetRunningLevel();
    return level && level->DeselectEntertainer();
}

void B2Sprite::SetSelected(bool selected)
{
    if (selected != m_Selected && m_Highlight)
        m_Highlight->SetSelected(selected);
    m_Selected = selected;
}

void B2Sprite::SetClickable(bool clickable)
{
    // Without a highlight this does nothing, and IsClickable goes on returning false.
    if (m_Highlight)
        m_Highlight->SetActive(clickable);
}

bool B2Sprite::IsClickable() const
{
    return m_Highlight && m_Highlight->IsActive();
}
