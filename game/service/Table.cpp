/*
 * Builds a table from its layout and keeps its chairs, plates, guests and empty-plates sign in
 * step. A chair's sprite, plate and occupant share one index, and only indices below m_NumChairs
 * are in use. SitDown and FreeChair are counterparts: the first brings a person under the table's
 * nodes, the second returns it to the world layer. The constructor must create the table top and
 * the sign before ReadProperties can place plates and move the sign. Clicks become table tasks or
 * a request to the entertainer, and the hit tests decide which highlight the pointer gets.
 */
#include "game/service/Table.h"

#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/scene/ModifierAlpha.h"
#include "game/service/B2Person.h"
#include "game/service/Customer.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Entertainer.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/shell/GameConstants.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/Grid.h"
#include "game/world/HLObject.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Level.h"
#include "game/service/ObjectManager.h"
#include "game/world/SpriteHitTest.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kDefaultAnchorBotY = 16.0f;
constexpr float kRugAnchorBotY = 16.0f;
constexpr float kChairCellOffsetX = 16.0f;
constexpr float kChairCellOffsetY = 32.0f;
constexpr int32_t kPlateFrameFull = 0;
constexpr int32_t kPlateFrameEmpty = 1;
constexpr const char* kIngame = "ingame";
// Seated guests are found by their visible pixels only.
constexpr uint32_t kHitAlpha = 4;

// Every name without "LEFT" in it counts as a right chair, which decides facing, plate side and
// grid cell.
bool NamesLeftChair(const std::string& name)
{
    return name.find("LEFT") != std::string::npos;
}

// The chair keys are texts read as floats; a missing one counts as 0.
float ChairCoordinate(const Qor2::PropertyNode& chair, const char* key)
{
    if (!chair.HasProperty(key)) {
        Qor2::LogOutput("Table", "chair \"" + chair.GetName() + "\" has no \"" + key + "\"; it stands at 0\n");
        return 0.0f;
    }
    // Stays 0 when the text does not begin with a number.
    float value = 0.0f;
    std::sscanf(chair.GetPropertyString(key).c_str(), "%f", &value);
    return value;
}

float FloatKey(const Qor2::PropertyNode& node, const char* key)
{
    return node.GetProperty(key) ? node.GetProperty(key)->GetFloat() : 0.0f;
}

} // namespace

Table::Table(const boost::shared_ptr<Qor2::PropertyNode>& node, const std::string& type)
    : B2Object(node)
{
    SetType(type);
    // The child nodes are attached from back to front: chairs, table top, things on the table,
    // persons, floaters. Changing this order changes what covers what.
    m_ChairsNode = new Qor2::GameNode();
    Qor2::GameNode::SetParent(m_ChairsNode, this);

    m_TableTop = new B2Sprite(0.0f, 0.0f, false, FindImage(CalcImageName(m_BaseName), GetDefaultSection()));
    const int32_t anchorSetting = GetAnchorBotYSetting();
    // A setting of -1 selects the default of 16: a table top 100 high then has its anchor at y 84.
    const float anchorBotY = anchorSetting == -1 ? kDefaultAnchorBotY : static_cast<float>(anchorSetting);
    m_TableTop->SetAnchorPoint(m_TableTop->GetWidth() * 0.5f, m_TableTop->GetHeight() - anchorBotY);
    Qor2::GameNode::SetParent(m_TableTop, this);

    m_OnTableNode = new Qor2::GameNode();
    Qor2::GameNode::SetParent(m_OnTableNode, this);
    m_PersonsNode = new Qor2::GameNode();
    Qor2::GameNode::SetParent(m_PersonsNode, this);
    m_FloaterNode = new Qor2::GameNode();
    Qor2::GameNode::SetParent(m_FloaterNode, this);

    SetSize(m_TableTop->GetWidth(), m_TableTop->GetHeight());
    // Has to follow the creation of the table top, whose anchor and node the highlight takes over.
    CreateHighlight();

    m_EmptyPlatesSign = new Qor2::Sprite(
        0.0f, GetConstantFloat("EMPTY_SIGN_ON_TABLE_OFFSET"), FindImage("INGAME_EMPTY_PLATES_SIGN", kIngame));
    m_EmptyPlatesSign->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    m_EmptyPlatesSign->SetAlpha(0.0f);
    Qor2::GameNode::SetParent(m_EmptyPlatesSign, m_FloaterNode);
}

void Table::CreateHighlight()
{
    B2Object::CreateHighlight();
    HLObject* highlight = GetHighlight();
    if (!highlight)
        return;
    highlight->SetImage(CalcImageName(m_BaseName), GetDefaultSection());
    highlight->SetAnchorPoint(m_TableTop->GetAnchorX(), m_TableTop->GetAnchorY());
    // Under the table top and with the same anchor, the highlight lines up with the image it
    // belongs to.
    Qor2::GameNode::SetParent(highlight, m_TableTop);
}

void Table::ReadProperties(const Qor2::PropertyNode& node)
{
    B2Object::ReadProperties(node);
    if (node.GetPropertyVector("chairs"))
        ReadChairs(node);
    if (node.HasProperty("has_rug")) {
        const std::string rug = node.GetPropertyString("has_rug");
        // Any text but an empty one or "false" gives the table a rug, even "0".
        m_HasRug = !rug.empty() && rug != "false";
    }
    if (node.HasProperty("special_order_y")) {
        m_SpecialOrderY = Qor2::StringToInt(node.GetPropertyString("special_order_y"));
        m_EmptyPlatesSign->SetY(static_cast<float>(m_SpecialOrderY));
    }
}

void Table::ReadChairs(const Qor2::PropertyNode& node)
{
    const boost::shared_ptr<Qor2::PropertyVector> chairs = node.GetPropertyVector("chairs");
    // The table's own offset is added to the common one: a constant of 10 and a special offset of
    // 5 give 15. AddChair then mirrors the x part for right chairs.
    const float plateOffsetX
        = static_cast<float>(GetConstantInteger("TABLE_PLATE_OFFSET_X")) + FloatKey(node, "special_plate_offset_x");
    const float plateOffsetY
        = static_cast<float>(GetConstantInteger("TABLE_PLATE_OFFSET_Y")) + FloatKey(node, "special_plate_offset_y");
    for (int32_t i = 0; i < chairs->GetCount(); ++i) {
        const boost::shared_ptr<Qor2::PropertyNode> chair = chairs->GetItemNode(i);
        if (!chair)
            continue;
        // Stops before AddChair would write beyond the last chair index. A table with exactly
        // kMaxChairs chairs loads without the message.
        if (m_NumChairs == kMaxChairs) {
            Qor2::LogOutput(
                "Table", "a table holds at most 16 chairs; the others of " + m_BaseName + " are left out\n");
            return;
        }
        AddChair(*chair, plateOffsetX, plateOffsetY);
    }
}

void Table::AddChair(const Qor2::PropertyNode& chair, float plateOffsetX, float plateOffsetY)
{
    const std::string& name = chair.GetName();
    const float x = ChairCoordinate(chair, "chairx");
    const float y = ChairCoordinate(chair, "chairy");
    // Mirrors the plate offset. With an offset of 20, a left chair at x -50 gets its plate at -30
    // and a right chair at x 50 gets it at 30.
    const float side = NamesLeftChair(name) ? 1.0f : -1.0f;

    auto* seat = new Qor2::Sprite(x, y, FindImage(CalcImageName(m_BaseName + "_CHAIR_" + name), GetDefaultSection()));
    seat->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    seat->SetName(name);
    Qor2::GameNode::SetParent(seat, m_ChairsNode);

    auto* plate = new Qor2::Sprite(
        plateOffsetX * side + x, plateOffsetY + y, FindImage("INGAME_OBJECT_PLATE_" + name, kIngame));
    plate->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    plate->SetVisible(false);
    Qor2::GameNode::SetParent(plate, m_TableTop);
    // A new plate goes behind what the table top already holds, such as the highlight and earlier
    // plates. When it is the only child there is nothing to move it behind.
    if (plate != m_TableTop->GetFirstChild())
        Qor2::GameNode::MoveBehind(plate, m_TableTop->GetFirstChild());

    m_Chairs[static_cast<size_t>(m_NumChairs)] = seat;
    m_Plates[static_cast<size_t>(m_NumChairs)] = plate;
    ++m_NumChairs;
}

B2Sprite* Table::GetBlingSprite()
{
    return m_TableTop;
}

bool Table::OnClick()
{
    PlaySound("SOUND_PRODUCT_CLICK", "sound");
    Level* level = GetRunningLevel();
    // Without a level the selection counts as 0, so the method returns before it reaches the use
    // of level at the end.
    const int32_t selection = level ? level->GetEntertainerSelected() : 0;
    // Only a table with seated guests gets the entertainer. With an empty table, or a selection
    // other than 0 and 1, the click merely ends the selection.
    if (selection == 1 && HasSeatedGroup()) {
        if (Entertainer* entertainer = g_PeopleManager ? g_PeopleManager->GetEntertainer() : nullptr)
            entertainer->EntertainTable(this);
    }
    if (selection == 0) {
        // A selected table is not queued again; TableTask::Complete clears the selection and so
        // opens the table to the next click.
        if (!IsSelected()) {
            if (g_TaskManager)
                g_TaskManager->QueueTableTask(this);
            SetSelected(true);
        }
        return false;
    }
    level->DeselectEntertainer();
    // The click went to the entertainer's placement.
    return true;
}

Order* Table::GetOrder() const
{
    return m_CustomerGroup ? m_CustomerGroup->GetOrder() : nullptr;
}

Qor2::Sprite* Table::GetChair(int32_t chair) const
{
    return IsChair(chair) ? m_Chairs[static_cast<size_t>(chair)] : nullptr;
}

Qor2::Sprite* Table::GetPlate(int32_t chair) const
{
    return IsChair(chair) ? m_Plates[static_cast<size_t>(chair)] : nullptr;
}

B2Person* Table::GetOccupant(int32_t chair) const
{
    return IsChair(chair) ? m_Occupants[static_cast<size_t>(chair)] : nullptr;
}

bool Table::IsLeftChair(int32_t chair) const
{
    return IsChair(chair) && NamesLeftChair(m_Chairs[static_cast<size_t>(chair)]->GetName());
}

void Table::SitDown(B2Person* person, int32_t chair)
{
    if (!person || !IsChair(chair))
        return;
    const size_t index = static_cast<size_t>(chair);
    // Somebody else on this chair is stood up properly first, since overwriting the entry would
    // leave that person with a seat it no longer holds.
    if (m_Occupants[index] && m_Occupants[index] != person)
        FreeChair(chair);
    m_Occupants[index] = person;
    const bool left = IsLeftChair(chair);
    // The sign is the reverse of the one in AddChair: here -1 is the left chair.
    const float side = left ? -1.0f : 1.0f;

    person->SetAlpha(1.0f);
    person->SetSeat(this, chair);
    person->SetShadowVisible(false);
    person->SetDirection(left ? DIRECTION_RIGHT : DIRECTION_LEFT);
    person->Animate("IDLE", 0);
    // On the grid the person occupies the cell beside the chair, although it is drawn on the seat.
    // FreeChair later puts it down at the cell it has then.
    person->GridElement::SetPosition(GetChairNode(chair));
    person->OnSit();

    // This also brings the new person under the table, in whose coordinates the seat position
    // below is given.
    SortSeatedPersons();
    const Qor2::Sprite* seat = m_Chairs[index];
    // The person is shifted so that its seat point meets the chair. With the chair at x 100 and
    // GetButtX of 10, it goes to 110 on a left chair and to 90 on a right one.
    person->SetX(seat->GetX() - side * person->GetButtX());
    person->SetY(seat->GetY() - person->GetButtY());
    // Comes last because the legs are placed from the person's final x and y.
    UpdateLegs(person, chair);
}

// Attaches every occupant again in chair order, as the order among the children decides who covers
// whom.
void Table::SortSeatedPersons()
{
    // Persons on higher chairs are drawn over those on lower ones.
    for (B2Person* occupant : m_Occupants) {
        if (occupant)
            Qor2::GameNode::SetParent(occupant, m_PersonsNode);
    }
}

void Table::UpdateLegs(B2Person* person, int32_t chair)
{
    if (!person || !IsChair(chair))
        return;
    Qor2::Sprite* seat = m_Chairs[static_cast<size_t>(chair)];
    // The old legs go first, so a chair carries one pair at most; HitTestCustomers takes the
    // chair's first child for the legs.
    seat->RemoveAllChildren();
    // The legs hang on the chair, so the person's position is made relative to it: a person at x
    // 110 on a chair at x 100 gives 10.
    auto* legs = new B2Sprite(person->GetX() - seat->GetX(), person->GetY() - seat->GetY() + person->GetAnchorBotY(),
        !IsLeftChair(chair), FindImage(person->CalcLegsName(), person->GetDefaultSection()));
    legs->SetAnchorPointType(Qor2::ANCHOR_TOP);
    Qor2::GameNode::SetParent(legs, seat);
}

void Table::StandUp(B2Person* person)
{
    for (int32_t chair = 0; chair < m_NumChairs; ++chair) {
        if (person && m_Occupants[static_cast<size_t>(chair)] == person)
            FreeChair(chair);
    }
}

void Table::StandAllUp()
{
    for (int32_t chair = 0; chair < m_NumChairs; ++chair)
        FreeChair(chair);
    // StandUp leaves the group assigned even when the last guest rises; here the table gives it up
    // as well.
    m_CustomerGroup = nullptr;
}

void Table::FreeChair(int32_t chair)
{
    const size_t index = static_cast<size_t>(chair);
    B2Person* person = m_Occupants[index];
    if (!person)
        return;
    // The person stays alive while it changes parents.
    const Qor2::SmartPtr<B2Person> keep(person);
    person->SetSeat(nullptr, -1);
    person->SetDirection(DIRECTION_NONE);
    person->Animate("IDLE", 0);
    person->SetShadowVisible(true);
    Level* level = GetRunningLevel();
    if (Qor2::GameNode* world = level ? level->GetLayer(GAMELAYER_WORLD) : nullptr)
        Qor2::GameNode::SetParent(person, world);
    // The seated position was relative to the table and means nothing in the world layer, so the
    // person is placed at the centre of its cell.
    if (const GridNode* cell = person->GetGridNode())
        person->Reposition(cell->GetScreenCenterX(), cell->GetScreenCenterYZ());
    person->OnStand();
    // Cleared after OnStand, so the chair still counts as taken while that call runs.
    m_Occupants[index] = nullptr;
    m_Chairs[index]->RemoveAllChildren();
}

// TABLE_PLATES_NONE hides every plate, while the other states touch only plates whose chair is
// taken at this moment. Plates of guests who have left therefore keep their look: set to the empty
// frame while the guests sat there, they still show it when the state moves on to
// TABLE_PLATES_SIGN_FADING.
void Table::SetPlateState(TablePlateState state)
{
    m_PlateState = state;
    if (state == TABLE_PLATES_EMPTY) {
        // An earlier fade is removed first, or it would go on lowering the alpha set here.
        m_EmptyPlatesSign->RemoveModifiers();
        m_EmptyPlatesSign->SetAlpha(1.0f);
        AddPopEffect(m_EmptyPlatesSign, false, true, false);
    } else if (state == TABLE_PLATES_SIGN_FADING) {
        m_EmptyPlatesSign->RemoveModifiers();
        // Fades from the present alpha, so a sign that is already partly faded does not jump back
        // to full.
        m_EmptyPlatesSign->AddModifier(
            new Qor2::ModifierAlpha(m_EmptyPlatesSign->GetAlpha(), 0.0f, GetConstantInteger("ORDER_FADE_TIME")), true);
    }
    const int32_t frame = state == TABLE_PLATES_EMPTY ? kPlateFrameEmpty : kPlateFrameFull;
    for (int32_t chair = 0; chair < m_NumChairs; ++chair) {
        Qor2::Sprite* plate = m_Plates[static_cast<size_t>(chair)];
        if (state == TABLE_PLATES_NONE) {
            plate->SetVisible(false);
        } else if (m_Occupants[static_cast<size_t>(chair)]) {
            plate->SetVisible(true);
            plate->SetCurrentFrame(frame);
        }
    }
}

void Table::SetTableTopImage(const std::string& imageName)
{
    const std::string name = CalcImageName(imageName);
    m_TableTop->SetResourceImage(FindImage(name, GetDefaultSection()));
    if (HLObject* highlight = GetHighlight())
        highlight->SetImage(name, GetDefaultSection());
}

GridNode* Table::GetChairNode(int32_t chair) const
{
    return ChairNode(chair, false);
}

// Looks up the cell 16 to the chair's outer side and 32 above it: a left chair at screen (100,
// 200) asks for the point (84, 168), a right one for (116, 168). With wholeY a y of 200.7 counts
// as 200. Null for a bad index or without a grid.
GridNode* Table::ChairNode(int32_t chair, bool wholeY) const
{
    if (!IsChair(chair) || !g_Grid)
        return nullptr;
    const Qor2::Sprite* seat = m_Chairs[static_cast<size_t>(chair)];
    const float y = wholeY ? std::trunc(seat->GetScreenY()) : seat->GetScreenY();
    const float beside = IsLeftChair(chair) ? -kChairCellOffsetX : kChairCellOffsetX;
    return g_Grid->GetNodeAt(seat->GetScreenX() + beside, y - kChairCellOffsetY);
}

GridNode* Table::GetFirstChairNode() const
{
    // A table without chairs gives null, since index 0 is then no chair.
    return ChairNode(0, true);
}

bool Table::HitTestOrder(float x, float y) const
{
    const Order* order = GetOrder();
    if (order && order->IsShownAt(x, y))
        return true;
    // The sign answers for as long as any of it shows, even during its fade.
    return m_EmptyPlatesSign->GetAlpha() > 0.0f && m_EmptyPlatesSign->IsInside(x, y);
}

HLObject* Table::HoverCandidate(float x, float y, HLObject* found)
{
    if (!IsVisible())
        return B2Object::HoverCandidate(x, y, found);
    // A highlight found earlier keeps precedence over everything at this table.
    if (found)
        return found;
    HLObject* own = GetHighlight();
    // Customers, the order and the sign count as parts of the table and give its own highlight.
    // The loops below then ask seated persons and visible objects on the table for theirs.
    if (own && (own->IsInside(x, y) || HitTestOrder(x, y) || HitTestCustomers(x, y)))
        return own;
    for (int32_t chair = 0; chair < GetNumChairs(); ++chair) {
        const B2Person* guest = GetOccupant(chair);
        if (HLObject* hit = guest ? guest->HitHighlight(x, y) : nullptr)
            return hit;
    }
    for (Qor2::GameNode* child = GetOnTableNode()->GetFirstChild(); child; child = child->GetNextSibling()) {
        const auto* object = dynamic_cast<const B2Object*>(child);
        if (HLObject* hit = object && object->IsVisible() ? object->HitHighlight(x, y) : nullptr)
            return hit;
    }
    return nullptr;
}

bool Table::HitTestCustomers(float x, float y) const
{
    for (int32_t chair = 0; chair < m_NumChairs; ++chair) {
        // An empty chair or an occupant that is not a Customer gives null here and is passed over.
        const auto* customer = dynamic_cast<const Customer*>(m_Occupants[static_cast<size_t>(chair)]);
        if (!customer)
            continue;
        if (HitsOpaquePixel(*customer, x, y, kHitAlpha))
            return true;
        // Legs are a separate sprite under the chair, so a hit on the customer's own sprite does
        // not cover them.
        const auto* legs = dynamic_cast<const Qor2::Sprite*>(m_Chairs[static_cast<size_t>(chair)]->GetFirstChild());
        if (legs && HitsOpaquePixel(*legs, x, y, kHitAlpha))
            return true;
    }
    return false;
}

bool Table::HasSeatedGroup() const
{
    // Both conditions are needed: a group can still be assigned after StandUp has emptied the
    // chairs.
    if (!m_CustomerGroup)
        return false;
    for (int32_t chair = 0; chair < m_NumChairs; ++chair) {
        if (m_Occupants[static_cast<size_t>(chair)])
            return true;
    }
    return false;
}

B2Sprite* Table::CreateRug(Qor2::GameNode* parent)
{
    const boost::shared_ptr<Qor2::Image> image = FindImage(CalcImageName("TABLE_RUG"), GetDefaultSection());
    if (!image || !parent)
        return nullptr;
    // The rug hangs under another parent, so it takes the table's screen position once, at this
    // moment, and does not follow the table afterwards. m_HasRug is not consulted here.
    auto* rug = new B2Sprite(GetScreenX(), GetScreenY(), false, image);
    rug->SetAnchorPoint(rug->GetWidth() * 0.5f, rug->GetHeight() - kRugAnchorBotY);
    Qor2::GameNode::SetParent(rug, parent);
    return rug;
}

int32_t Table::GetIndex() const
{
    if (!g_ObjectManager)
        return 0;
    const std::vector<Qor2::SmartPtr<Table>>& tables = g_ObjectManager->GetTables();
    for (size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].Get() == this)
            return static_cast<int32_t>(i);
    }
    // A table that is not in the list gets 0, the same answer as the first table.
    return 0;
}
