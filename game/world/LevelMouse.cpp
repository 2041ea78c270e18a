// The level's share of the mouse: what a click that the level input let
// through does, and which highlight lights up under the mouse.
#include "game/world/B2Sprite.h"
#include "game/world/DayService.h"
#include "game/world/HLObject.h"
#include "game/world/Level.h"
#include "game/world/LevelInput.h"

#include <cmath>

bool Level::OnClick(float x, float y)
{
    if (!m_Input->IsInputActive())
        return false;
    // What the click sets off may let go of the day.
    const Qor2::SmartPtr<Level> keep(this);
    bool handled = false;
    if (m_HoverHighlight) {
        const Qor2::SmartPtr<HLObject> highlight = m_HoverHighlight;
        handled = highlight->GetParent() != nullptr;
        if (highlight->IsActive())
            highlight->InvokeIfSet(highlight.Get());
    } else if (DayService* service = GetDayService(); service && service->OnTrayClick(x, y)) {
        handled = true;
    } else {
        handled = SendHeroineToCounter(x, y);
    }
    EndEntertainerSelection();
    return handled;
}

bool Level::SendHeroineToCounter(float x, float y)
{
    const KitchenArea& kitchen = m_Settings.kitchenArea;
    const int32_t dx = static_cast<int32_t>(std::trunc(x)) - kitchen.x;
    const int32_t dy = static_cast<int32_t>(std::trunc(y)) - kitchen.y;
    if (dx < 0 || dx >= kitchen.width || dy < 0 || dy >= kitchen.height || m_LastCustomerGone)
        return false;
    DayService* service = GetDayService();
    return service && service->SendHeroineToCounter();
}

void Level::EndEntertainerSelection()
{
    if (m_SkipNextClick)
        m_SkipNextClick = false;
    else
        DeselectEntertainer();
}

bool Level::DeselectEntertainer()
{
    DayService* service = GetDayService();
    const bool deselected = m_EntertainerSelected == 1 && service && service->DeselectEntertainer();
    m_EntertainerSelected = 0;
    return deselected;
}

void Level::OnMouseMove(float x, float y)
{
    HLObject* found = nullptr;
    // Later children are drawn on top, so what they offer wins.
    for (Qor2::GameNode* child = m_Layers[GAMELAYER_WORLD]->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (auto* sprite = dynamic_cast<B2Sprite*>(child))
            found = sprite->HoverCandidate(x, y, found);
    }
    if (found == m_HoverHighlight.Get())
        return;
    if (m_HoverHighlight)
        m_HoverHighlight->SetHighlighted(false);
    m_HoverHighlight = found;
    if (found)
        found->SetHighlighted(true);
}
