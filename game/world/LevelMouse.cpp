// The level's share of the mouse: what a click that the level input let
// through does, and which highlight lights up under the mouse.
#include "game/service/B2Person.h"
#include "game/service/Customer.h"
#include "game/service/Entertainer.h"
#include "game/service/PeopleManager.h"
#include "game/service/WorkerTray.h"
#include "game/service/Table.h"
#include "game/world/B2Sprite.h"
#include "game/world/DirectButton.h"
#include "game/world/Grid.h"
#include "game/world/HLObject.h"
#include "game/world/Level.h"
#include "game/world/LevelInput.h"

#include <cmath>

namespace {

// The sprite's highlight when the point hits it; an inactive highlight is
// never hit.
HLObject* HitHighlight(const B2Sprite& sprite, float x, float y)
{
    HLObject* highlight = sprite.GetHighlight();
    return highlight && highlight->IsInside(x, y) ? highlight : nullptr;
}

// A table lights up for its guests, their order and its sign too; else a
// seated guest, else a thing on the table.
HLObject* TableCandidate(const Table& table, float x, float y)
{
    HLObject* own = table.GetHighlight();
    if (own && (own->IsInside(x, y) || table.HitTestOrder(x, y) || table.HitTestCustomers(x, y)))
        return own;
    for (int32_t chair = 0; chair < table.GetNumChairs(); ++chair) {
        const B2Person* guest = table.GetOccupant(chair);
        if (HLObject* hit = guest ? HitHighlight(*guest, x, y) : nullptr)
            return hit;
    }
    for (Qor2::GameNode* child = table.GetOnTableNode()->GetFirstChild(); child; child = child->GetNextSibling()) {
        const auto* object = dynamic_cast<const B2Object*>(child);
        if (HLObject* hit = object && object->IsVisible() ? HitHighlight(*object, x, y) : nullptr)
            return hit;
    }
    return nullptr;
}

// What is found under the point once this child of the world layer has been
// looked at. Later children are drawn on top, so they win; a table only
// fills a place nothing took yet.
HLObject* HoverCandidate(Qor2::GameNode& child, float x, float y, HLObject* found)
{
    auto* object = dynamic_cast<B2Object*>(&child);
    if (object && object->IsVisible()) {
        if (const auto* table = dynamic_cast<const Table*>(object))
            return found ? found : TableCandidate(*table, x, y);
        HLObject* hit = HitHighlight(*object, x, y);
        return hit ? hit : found;
    }
    if (auto* customer = dynamic_cast<Customer*>(&child)) {
        HLObject* own = customer->GetHighlight();
        const bool hit = own && (own->IsInside(x, y) || customer->HitTestOrder(x, y));
        return hit ? own : found;
    }
    // Products and other direct buttons take their own input.
    if (dynamic_cast<DirectButton*>(&child))
        return found;
    // A busy entertainer's highlight is inactive, so it is never hit.
    auto* sprite = dynamic_cast<B2Sprite*>(&child);
    HLObject* hit = sprite ? HitHighlight(*sprite, x, y) : nullptr;
    return hit ? hit : found;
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
        DeselectEntertainer();
}

bool Level::DeselectEntertainer()
{
    Entertainer* entertainer = g_PeopleManager ? g_PeopleManager->GetEntertainer() : nullptr;
    const bool deselected = m_EntertainerSelected == 1 && entertainer && entertainer->Deselect();
    m_EntertainerSelected = 0;
    return deselected;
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
