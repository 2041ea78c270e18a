/*
 * Builds a restaurant object from property nodes and keeps the grid cells it uses, one list per
 * cell kind. The readers fill in look, place and flags; ReadOccupiedCells then turns offsets into
 * cells, so the object must already have its own cell. Those lists later answer where a worker or
 * entertainer stands, and ClearOccupiedCells uses them to undo the marking. When work starts on
 * the object, OnWorkStart may rescale the task's duration.
 */
#include "game/world/B2Object.h"

#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/scene/ModifierFrame.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/GameConstants.h"
#include "game/world/ActorTask.h"
#include "game/world/Grid.h"
#include "game/world/HLObject.h"
#include "game/world/UpgradeManager.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr int32_t kObjectFrameRate = 15;
constexpr float kObjectAnchorBotY = 16.0f;

// The heroine's actor type; her work takes the work upgrade's multiplier.
constexpr const char* kHeroineType = "norla";

std::string CurrentRestaurantSection()
{
    // Without a current player the name of restaurant 0 is used.
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return GetRestaurantName(player ? player->GetCurrentRestaurantIndex() : 0);
}

} // namespace

B2Object::B2Object()
{
    SetUp();
}

B2Object::B2Object(const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    // The defaults go in before the node is read. A virtual call inside a constructor does not
    // reach derived classes, so ReadLayout here is this class's version even when a subclass
    // overrides it.
    SetUp();
    if (node)
        ReadLayout(*node);
}

B2Object::~B2Object() = default;

void B2Object::SetUp()
{
    SetDefaultSection(CurrentRestaurantSection());
    SetDefaultFrameRate(kObjectFrameRate);
    SetAnchorBotY(kObjectAnchorBotY);
}

void B2Object::Update(int32_t elapsedMs)
{
    ActorSprite::Update(elapsedMs);
    OnTick(elapsedMs);
}

std::string B2Object::CalcImageName(const std::string& name)
{
    // Names pass through unchanged while there is no upgrade manager.
    return g_UpgradeManager ? g_UpgradeManager->GetUpgradedImageName(name) : name;
}

void B2Object::CreateHighlight()
{
    B2Sprite::CreateHighlight();
    if (HLObject* highlight = GetHighlight())
        highlight->SetAlphaHitmaskThreshold(GetConstantInteger("OBJECTS_HL_DEFAULT_MASK_TRESHOLD"));
}

GridNode* B2Object::GetWorkNode()
{
    // Cells are appended in reading order, so the first one listed in the data is the work place.
    const std::vector<GridNode*>& workers = m_NodeLists[GRIDNODE_WORKER];
    return workers.empty() ? nullptr : workers.front();
}

bool B2Object::OnWorkStart(ActorTask* task)
{
    // Comes before the heroine test, so work by any actor removes the hint arrow.
    B2Sprite* overhead = GetOverhead();
    if (overhead && overhead->GetTag() == kHintArrowTag)
        ClearOverhead();
    if (!task || !task->GetOwner() || task->GetOwner()->GetType() != kHeroineType || !g_UpgradeManager)
        return true;
    // Zero or negative durations have nothing to scale and stay as they are.
    const int32_t duration = task->GetDuration();
    if (duration <= 0)
        return true;
    // The fraction is dropped: 1000 with a multiplier of 0.75 becomes 750, and 5 with 0.5 becomes
    // 2. 2147483520 is the largest float below 2^31; from there on the result is pinned to
    // INT32_MAX, since converting a float outside the int32_t range is undefined.
    const float scaled = std::trunc(static_cast<float>(duration) * g_UpgradeManager->m_WorkMultiplier);
    const int32_t worked = scaled < 0.0f ? TimedTask::kUnlimited
        : scaled >= 2147483520.0f        ? INT32_MAX
                                         : static_cast<int32_t>(scaled);
    if (worked != duration)
        task->SetDuration(worked);
    return true;
}

void B2Object::ReadGridProperties(const Qor2::PropertyNode& node)
{
    // A grid position wins over x and y. The call is qualified because a plain ReadLayout would
    // run this class's reader of the object node instead.
    if (node.HasProperty("gridx")) {
        GridElement::ReadLayout(node);
    } else {
        // A missing coordinate counts as 0, so an element with neither grid nor screen position
        // moves the object to 0, 0.
        const float x = node.GetProperty("x") ? node.GetProperty("x")->GetFloat() : 0.0f;
        const float y = node.GetProperty("y") ? node.GetProperty("y")->GetFloat() : 0.0f;
        if (x != GetX())
            SetX(x);
        if (y != GetY())
            SetY(y);
    }
    // An absent flag keeps its present value.
    if (node.HasProperty("unlockable"))
        m_Unlockable = node.GetPropertyBool("unlockable");
    if (node.HasProperty("new_object"))
        m_NewObject = node.GetPropertyBool("new_object");
}

void B2Object::ReadLayout(const Qor2::PropertyNode& node)
{
    if (node.HasProperty("image"))
        m_BaseName = node.GetPropertyString("image");
    else
        Qor2::LogOutput("B2Object", "an object node without \"image\": the object has no picture name\n");
    if (node.HasProperty("anchor_bot_y"))
        m_AnchorBotY = Qor2::StringToInt(node.GetPropertyString("anchor_bot_y"));
    if (node.HasProperty("objectid"))
        m_ObjectId = node.GetPropertyString("objectid");
    if (node.HasProperty("misc"))
        m_Misc = node.GetPropertyString("misc");
}

void B2Object::ReadProperties(const Qor2::PropertyNode& description)
{
    // Without "frame_time" no modifier is added and "frame_switch" has no effect.
    if (!description.HasProperty("frame_time"))
        return;
    const int32_t frameTime = Qor2::StringToInt(description.GetPropertyString("frame_time"));
    AddModifier(new Qor2::ModifierFrame(frameTime, -1, 0, description.GetPropertyBool("frame_switch")), true);
}

B2Sprite* B2Object::GetBlingSprite()
{
    return this;
}

GridNode* B2Object::GetEntertainNode()
{
    const std::vector<GridNode*>& places = m_NodeLists[GRIDNODE_ENTERTAIN];
    return places.empty() ? nullptr : places.front();
}

void B2Object::OnCreate()
{
}

void B2Object::OnPlace()
{
}

void B2Object::OnTick(int32_t)
{
}

void B2Object::ReadOccupiedCells(const Qor2::PropertyNode& node, Grid* grid, bool mark)
{
    // A null grid stands for the global one.
    if (!grid)
        grid = g_Grid.Get();
    if (!grid || !m_Node)
        return;
    for (int32_t list = 0; list < GRIDNODE_TYPE_COUNT; ++list) {
        // The list number serves as key suffix, index into m_NodeLists and cell kind at once, so
        // the "usenodevec" numbers in the data must match the GRIDNODE_ values.
        const boost::shared_ptr<Qor2::PropertyVector> cells = node.GetPropertyVector(GetNodeVectorKey(list));
        if (!cells)
            continue;
        for (int32_t i = 0; i < cells->GetCount(); ++i) {
            const boost::shared_ptr<Qor2::PropertyNode> cell = cells->GetItemNode(i);
            if (!cell)
                continue;
            // A huge offset from the data lands off the grid.
            GridNode* target = grid->GetNode(
                Qor2::AddSaturated(m_Node->GetGridX(), Qor2::StringToInt(cell->GetPropertyString("relgridx"))),
                Qor2::AddSaturated(m_Node->GetGridY(), Qor2::StringToInt(cell->GetPropertyString("relgridy"))));
            if (!target)
                continue;
            // With the object at cell 5, 3, offsets of -1 and 2 give cell 4, 5. A cell named in
            // two lists enters both, and the higher list marks it last.
            AddOccupiedCell(target, list);
            if (mark)
                target->SetGridNodeType(list);
        }
    }
}

void B2Object::ClearOccupiedCells()
{
    m_BaseName.clear();
    SetResourceImage(boost::shared_ptr<Qor2::Image>());
    // Cells are reset before their list is emptied, as the list is the only record here of which
    // cells to reset.
    for (std::vector<GridNode*>& cells : m_NodeLists) {
        for (GridNode* cell : cells)
            cell->ResetCell();
        cells.clear();
    }
    m_AnchorBotY = -1;
    m_Unlockable = false;
    m_NewObject = false;
    m_ObjectId.clear();
    m_Misc.clear();
}

void B2Object::AddOccupiedCell(GridNode* node, int32_t list)
{
    if (node && list >= 0 && list < GRIDNODE_TYPE_COUNT)
        m_NodeLists[static_cast<size_t>(list)].push_back(node);
}

const std::vector<GridNode*>& B2Object::GetOccupiedCells(int32_t list) const
{
    // Static, so the reference returned for a list number out of range stays valid after the call.
    static const std::vector<GridNode*> kNone;
    return list >= 0 && list < GRIDNODE_TYPE_COUNT ? m_NodeLists[static_cast<size_t>(list)] : kNone;
}

std::string B2Object::GetNodeVectorKey(int32_t list)
{
    return "usenodevec" + Qor2::IntToString(list);
}

void B2Object::SetAnchorY(float y)
{
    // The stored setting is cut toward zero, 16.7 to 16, while the sprite gets the unrounded
    // value.
    m_AnchorBotY = static_cast<int32_t>(std::trunc(y));
    SetAnchorBotY(y);
    SetY(y - GetAnchorY());
    SetAnchorPoint(GetAnchorX(), y);
}
