// The level's share of the mouse: what a click that the level input let
// through does, and which highlight lights up under the mouse.
#include "game/service/B2Person.h"
#include "game/service/PeopleManager.h"
#include "game/service/WorkerTray.h"
#include "game/world/B2Sprite.h"
#include "game/world/DirectButton.h"
#include "game/world/Grid.h"
#include "game/world/HLObject.h"
#include "game/world/Level.h"
#include "game/world/LevelInput.h"

#include <cmath>

namespace {

// What is found under the point once this child of the world layer has been
// looked at: its highlight when the point hits it, else what was found
// before. Later children are drawn on top, so they win.
HLObject* HoverCandidate(Qor2::GameNode& child, float x, float y, HLObject* found)
{
    // Products and other direct buttons take their own input.
    if (dynamic_cast<DirectButton*>(&child))
        return found;
    auto* sprite = dynamic_cast<B2Sprite*>(&child);
    HLObject* highlight = sprite ? sprite->GetHighlight() : nullptr;
    return highlight && highlight->IsInside(x, y) ? highlight : found;
}

} // namespace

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
    } else if (g_WorkerTray && g_WorkerTray->OnClick(x, y)) {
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
    B2Person* heroine = g_PeopleManager ? g_PeopleManager->GetNorla() : nullptr;
    GridNode* place = g_Grid ? g_Grid->GetCounterNode() : nullptr;
    if (!heroine || !place || !heroine->IsIdle())
        return false;
    heroine->QWalkToNodeTask(place, true);
    return true;
}

void Level::EndEntertainerSelection()
{
    if (m_SkipNextClick)
        m_SkipNextClick = false;
    else
        m_EntertainerSelected = 0;
}

void Level::OnMouseMove(float x, float y)
{
    HLObject* found = nullptr;
    for (Qor2::GameNode* child = m_Layers[GAMELAYER_WORLD]->GetFirstChild(); child; child = child->GetNextSibling())
        found = HoverCandidate(*child, x, y, found);
    if (found == m_HoverHighlight.Get())
        return;
    if (m_HoverHighlight)
        m_HoverHighlight->SetHighlighted(false);
    m_HoverHighlight = found;
    if (found)
        found->SetHighlighted(true);
}
