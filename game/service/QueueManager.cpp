/*
 * Keeps the waiting lines as lists of grid cells, each with the person who holds it; index 0 is
 * the front. ReadLayout builds the lines, and Update then keeps sending idle waiters forward into
 * gaps. The searches by cell and by person all work on these same lists, and an empty place is one
 * whose occupant is null. CollectPayments serves the front customers and a separate list of paying
 * persons.
 */
#include "game/service/QueueManager.h"

#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Label.h"
#include "game/service/B2Person.h"
#include "game/service/Customer.h"
#include "game/service/CustomerGroup.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/Grid.h"

#include <algorithm>
#include <string>

QueueManager::QueueManager() = default;

QueueManager::~QueueManager() = default;

void QueueManager::ReadLayout(const Qor2::PropertyNode& layout)
{
    // Without a "queuesystem" entry the layout adds no lines; otherwise its lines go behind those
    // already held.
    const boost::shared_ptr<Qor2::PropertyVector> lines = layout.GetPropertyVector("queuesystem");
    if (!lines)
        return;
    for (int32_t i = 0; i < lines->GetCount(); ++i) {
        Queue queue;
        const boost::shared_ptr<Qor2::PropertyVector> places = lines->GetItemVector(i);
        for (int32_t j = 0; places && j < places->GetCount(); ++j) {
            const boost::shared_ptr<Qor2::PropertyNode> place = places->GetItemNode(j);
            if (!place)
                continue;
            const int32_t x = Qor2::StringToInt(place->GetPropertyString("gridx"));
            const int32_t y = Qor2::StringToInt(place->GetPropertyString("gridy"));
            GridNode* node = g_Grid ? g_Grid->GetNode(x, y) : nullptr;
            const auto skip = [x, y](const char* reason) {
                Qor2::LogOutput("QueueManager",
                    "queue place (" + std::to_string(x) + ", " + std::to_string(y) + ") " + reason + "; skipped\n");
            };
            if (!node) {
                // Nobody could be sent to such a place.
                skip("lies outside the grid");
                continue;
            }
            // The line being read is not in m_Queues yet, so FindSlotByNode cannot see its places
            // and they need a check of their own.
            const bool inThisLine
                = std::any_of(queue.begin(), queue.end(), [node](const QueueSlot& slot) { return slot.node == node; });
            if (inThisLine || FindSlotByNode(node)) {
                // A cell is one place: a customer sent back to a second place
                // on the cell it holds would arrive there again and again.
                skip("is a place already");
                continue;
            }
            queue.push_back(QueueSlot { node, nullptr });
        }
        // An empty line keeps its index, so the lines after it keep theirs.
        m_Queues.push_back(std::move(queue));
    }
}

void QueueManager::Update(int32_t)
{
    for (Queue& queue : m_Queues)
        FillGaps(queue);
}

void QueueManager::FillGaps(Queue& queue)
{
    // Only the first waiter behind a gap moves, to the gap's front-most
    // place; those behind it follow once it has taken that place.
    QueueSlot* gap = nullptr;
    for (QueueSlot& slot : queue) {
        if (!slot.occupant) {
            if (!gap)
                gap = &slot;
            continue;
        }
        // A waiter still walking is not sent again on the next update. With A, empty, empty, B, C,
        // only B is sent, to the second place.
        if (gap && slot.occupant->IsIdle())
            slot.occupant->QWalkToNode(gap->node);
        // Reset even if the waiter was busy, so nobody behind overtakes it. A later gap in the
        // same line starts afresh: in empty, A, empty, B, both A and B are sent in one pass.
        gap = nullptr;
    }
}

// Chooses the line with the fewest people among those not full and returns its rearmost cell, from
// where FillGaps brings a newcomer forward. Null when every line is full or there are none.
GridNode* QueueManager::GetFreeSlot() const
{
    const Queue* best = nullptr;
    std::size_t bestCount = 0;
    for (const Queue& queue : m_Queues) {
        std::size_t occupants = 0;
        for (const QueueSlot& slot : queue)
            occupants += slot.occupant ? 1 : 0;
        // A line without places fails the first test, so back() is never called on an empty one.
        // On a tie the earlier line wins: with four places each and 4, 2 and 2 people, the second
        // line is chosen.
        if (occupants < queue.size() && (!best || occupants < bestCount)) {
            best = &queue;
            bestCount = occupants;
        }
    }
    return best ? best->back().node : nullptr;
}

QueueSlot* QueueManager::FindSlotByNode(const GridNode* node)
{
    for (Queue& queue : m_Queues) {
        for (QueueSlot& slot : queue) {
            if (slot.node == node)
                return &slot;
        }
    }
    return nullptr;
}

QueueSlot* QueueManager::FindSlotByOccupant(const B2Person* person)
{
    int32_t queue = 0;
    int32_t place = 0;
    return Locate(person, queue, place) ? &m_Queues[queue][place] : nullptr;
}

// Both indexes count from 0 and are written only on success. If a person holds several places, the
// first in line order is reported.
bool QueueManager::Locate(const B2Person* person, int32_t& queue, int32_t& place) const
{
    // Empty places hold null too, so a null person would otherwise be found at the first of them.
    if (!person)
        return false;
    for (std::size_t q = 0; q < m_Queues.size(); ++q) {
        for (std::size_t p = 0; p < m_Queues[q].size(); ++p) {
            if (m_Queues[q][p].occupant == person) {
                queue = static_cast<int32_t>(q);
                place = static_cast<int32_t>(p);
                return true;
            }
        }
    }
    return false;
}

bool QueueManager::IsAtFront(const B2Person* person) const
{
    if (!person)
        return false;
    for (const Queue& queue : m_Queues) {
        if (!queue.empty() && queue.front().occupant == person)
            return true;
    }
    return false;
}

// Places count from 0, so the second, fourth and so on are the odd ones; someone in no line is not
// at one.
bool QueueManager::IsAtOddPlace(const B2Person* person) const
{
    int32_t queue = 0;
    int32_t place = 0;
    return Locate(person, queue, place) && place % 2 == 1;
}

bool QueueManager::CanAdvance(const B2Person* person) const
{
    int32_t queue = 0;
    int32_t place = 0;
    // The test for place > 0 must come before the look at the place ahead, as the front has none.
    return Locate(person, queue, place) && place > 0 && !m_Queues[queue][place - 1].occupant;
}

// Clears one place and tells whether there was one; ReleasePlacesOf clears all that the person
// holds.
bool QueueManager::Leave(const B2Person* person)
{
    QueueSlot* slot = FindSlotByOccupant(person);
    if (!slot)
        return false;
    slot->occupant = nullptr;
    return true;
}

void QueueManager::ReleasePlacesOf(const B2Person* person)
{
    if (!person)
        return;
    for (Queue& queue : m_Queues) {
        for (QueueSlot& slot : queue) {
            if (slot.occupant == person)
                slot.occupant = nullptr;
        }
    }
}

void QueueManager::RenderDebug()
{
    // Labels of an earlier call are dropped first, or they would pile up on the same cells.
    RemoveAllChildren();
    const boost::shared_ptr<Qor2::Font> font = FindFont("FONT_TOOLTIP", "default");
    for (std::size_t q = 0; q < m_Queues.size(); ++q) {
        for (std::size_t p = 0; p < m_Queues[q].size(); ++p) {
            // Not null, because ReadLayout stores only cells it found in the grid.
            const GridNode* node = m_Queues[q][p].node;
            auto* label = new Qor2::Label(node->GetScreenCenterX(), node->GetScreenCenterY(), 0.0f, 0.0f, 0, font);
            // Shown counting from 1: the third place of the first line reads "1.3".
            label->SetText(std::to_string(q + 1) + "." + std::to_string(p + 1));
            label->SetAnchorPointType(Qor2::ANCHOR_CENTER);
            Qor2::GameNode::SetParent(label, this);
        }
    }
}

// Returns the number of payments started: one for each front customer whose group is done, plus
// one for each entry in the paying list.
int32_t QueueManager::CollectPayments()
{
    int32_t paid = 0;
    for (const Queue& queue : m_Queues) {
        // The cast gives null for an empty front place as well as for a person who is not a
        // Customer, so both are passed over.
        auto* payer = queue.empty() ? nullptr : dynamic_cast<Customer*>(queue.front().occupant);
        CustomerGroup* group = payer ? payer->GetCustomerGroup() : nullptr;
        if (group && group->IsDone()) {
            group->PayAndLeave(payer);
            ++paid;
        }
    }
    // The list is taken over before the calls, so an OnPay that adds or removes paying customers
    // cannot disturb the loop. The local references keep the persons alive meanwhile, and anyone
    // added now waits for the next call.
    const std::vector<Qor2::SmartPtr<B2Person>> paying = std::move(m_PayingCustomers);
    m_PayingCustomers.clear();
    for (const Qor2::SmartPtr<B2Person>& person : paying) {
        person->OnPay();
        ++paid;
    }
    return paid;
}

// The list holds a counted reference. Each add leads to one OnPay, and RemovePayingCustomer undoes
// a single add.
void QueueManager::AddPayingCustomer(B2Person* person)
{
    if (person)
        m_PayingCustomers.emplace_back(person);
}

void QueueManager::RemovePayingCustomer(B2Person* person)
{
    const auto found = std::find_if(m_PayingCustomers.begin(), m_PayingCustomers.end(),
        [person](const Qor2::SmartPtr<B2Person>& held) { return held.Get() == person; });
    if (found != m_PayingCustomers.end())
        m_PayingCustomers.erase(found);
}
