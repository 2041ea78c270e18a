/*
 * Keeps the parent, child and sibling links of the scene graph and runs the modifiers that belong
 * to a node. Children form a singly linked list through their next-sibling pointers, and the link
 * helpers leave reference counts alone: RemoveFromParent hands one reference to its caller, which
 * SetParent and the Move methods pass on to the new parent. Construction enters the node's address
 * in a process-wide set and then makes its script table; destruction undoes the links, modifiers
 * and animations before the address leaves that set. Tick drives the frame work, and most of its
 * logic sits in RunModifiers.
 */
#include "engine/scene/GameNode.h"

#include "engine/core/Application.h"
#include "engine/core/LuaState.h"
#include "engine/core/NumberText.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/ScriptRef.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/InputListener.h"
#include "engine/scene/Renderable.h"
#include "engine/scene/Sprite.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <unordered_set>

namespace Qor2 {
namespace {

std::unordered_set<const void*>& LiveNodes()
{
    // Holds addresses of the GameNode part of an object, so a lookup has to pass a pointer
    // converted from GameNode*; a pointer to another base of the same object may differ.
    static std::unordered_set<const void*> nodes;
    return nodes;
}

uint64_t g_ObsoleteChanges = 0;

// Walks up from node, so the cost is the depth of the tree. The methods that re-link nodes use it
// to refuse a move that would close a loop, which would make this walk endless.
bool IsAncestorOrSelf(const GameNode* candidate, const GameNode* node)
{
    for (const GameNode* n = node; n; n = n->GetParent()) {
        if (n == candidate)
            return true;
    }
    return false;
}

// Parsed as the property files read floats: the leading number, else 0.
float ReadFloat(const PropertyNode& node, const char* key)
{
    const boost::shared_ptr<PropertyValue> value = node.GetPropertyValue(key);
    return value ? value->GetFloat() : 0.0f;
}

// A factory result that is not what the caller wanted still has to go.
void DropObject(BaseObject* object)
{
    if (iRefCount* counted = dynamic_cast<iRefCount*>(object)) {
        // The pair raises the count and drops it again, so an object that nobody holds goes away
        // through its own Release instead of a plain delete.
        counted->AddRef();
        counted->Release();
    } else {
        delete object;
    }
}

} // namespace

GameNode::GameNode(const std::string& name)
    : m_Name(name)
{
    Register();
    CreateScriptObject(boost::shared_ptr<LuaState>());
}

GameNode::GameNode(const boost::shared_ptr<PropertyNode>& node)
{
    Register();
    CreateScriptObject(boost::shared_ptr<LuaState>());
    if (!node)
        return;
    // Inside this constructor virtual calls reach GameNode's own versions, so a subclass that
    // overrides SetX, SetTag or SetVisible does not see the values read here.
    ApplyProperties(node);
    CreateChildrenAndModifiers(node);
}

GameNode::GameNode(const LuaRef& table)
{
    Register();
    CreateScriptObject(table.GetState());
    ScriptRef::GetStringField(table, "name", m_Name);
    ScriptRef::GetFloatField(table, "x", m_X);
    ScriptRef::GetFloatField(table, "y", m_Y);
    ScriptRef::GetBoolField(table, "suspended", m_Suspended);
    ScriptRef::GetBoolField(table, "visible", m_Visible);
    int tag = m_Tag;
    // The tag is taken over only when the lookup reports success; otherwise the default stays.
    if (ScriptRef::GetIntField(table, "tag", tag))
        m_Tag = tag;
}

boost::weak_ptr<const void> GameNode::GetLifeToken() const
{
    // m_Life is the strong owner and callers get a weak pointer, so the token expires with the
    // node. The char's value means nothing.
    if (!m_Life)
        m_Life = boost::make_shared<char>();
    return m_Life;
}

void GameNode::FindRoles()
{
    m_Roles.clippable = dynamic_cast<const iClippable*>(this);
    m_Roles.inputListener = dynamic_cast<iInputListener*>(this);
    m_Roles.renderable = dynamic_cast<iRenderable*>(this);
    m_Roles.settings = dynamic_cast<GraphicsSettings*>(this);
    m_Roles.sprite = dynamic_cast<Sprite*>(this);
    // A separate flag is needed because a plain node has null in all the roles, which could not be
    // told from a search not yet made.
    m_RolesFound = true;
}

// The bases are built afresh, so the copy does not inherit the source's reference count. The
// obsolete mark is not taken over either, and the script table is made in the source's state.
GameNode::GameNode(const GameNode& other)
    : BaseObject()
    , ToStringable()
    , iRefCountImpl<GameNode>()
    , m_X(other.m_X)
    , m_Y(other.m_Y)
    , m_Tag(other.m_Tag)
    , m_Suspended(other.m_Suspended)
    , m_Visible(other.m_Visible)
    , m_Name(other.m_Name)
{
    Register();
    CreateScriptObject(other.m_ScriptObject.GetState());
}

GameNode::~GameNode()
{
    // Past its own classes' destructors the node is only a node, as a
    // cast made now would find.
    m_Roles = Roles();
    // Counts as found, so code that asks for a role during the teardown below gets null without a
    // new search.
    m_RolesFound = true;
    if (m_Parent)
        UnlinkFromParent();
    RemoveAllChildren();
    // A modifier that someone else still holds must not keep pointing here.
    for (const SmartPtr<Modifier>& modifier : m_Modifiers) {
        // The modifier may have been given another client since it joined this list; that link is
        // left as it is.
        if (modifier->GetClient() == this)
            modifier->SetClient(nullptr);
    }
    RemoveModifiers();
    DetachAnimations();
    ClearScriptTable();
    LiveNodes().erase(static_cast<const void*>(this));
}

void GameNode::Register()
{
    LiveNodes().insert(static_cast<const void*>(this));
}

uint64_t GameNode::GetObsoleteChanges()
{
    return g_ObsoleteChanges;
}

int32_t GameNode::GetLiveCount()
{
    return static_cast<int32_t>(LiveNodes().size());
}

bool GameNode::IsLiveNode(const void* address)
{
    return LiveNodes().count(address) != 0;
}

float GameNode::GetX() const
{
    return m_X;
}

void GameNode::SetX(float x)
{
    m_X = x;
}

float GameNode::GetY() const
{
    return m_Y;
}

void GameNode::SetY(float y)
{
    m_Y = y;
}

void GameNode::SetPosition(float x, float y)
{
    // Goes through the virtual setters, so a subclass that overrides SetX or SetY sees this change
    // too.
    SetX(x);
    SetY(y);
}

Point_t<float> GameNode::GetPosition() const
{
    return Point_t<float>(GetX(), GetY());
}

RectF GameNode::GetBoundingRect() const
{
    return g_EmptyBounds;
}

bool GameNode::IsInside(float, float) const
{
    return false;
}

int32_t GameNode::GetTag() const
{
    return m_Tag;
}

void GameNode::SetTag(int32_t tag)
{
    m_Tag = tag;
}

void GameNode::SetObsolete(bool obsolete)
{
    m_Obsolete = obsolete;
    // Counts calls, not real changes of the flag: setting the same value again moves it too, and
    // SetParent moves it twice through its two calls.
    ++g_ObsoleteChanges;
}

void GameNode::SetVisible(bool visible)
{
    m_Visible = visible;
}

void GameNode::OnCommand(const std::string&, const boost::shared_ptr<PropertyNode>&)
{
}

void GameNode::Update(int32_t)
{
}

std::string GameNode::ToStringList() const
{
    if (m_Name.empty())
        return ToStringable::ToStringList();
    return ToStringable::ToStringList() + "\"" + m_Name + "\"; ";
}

std::string GameNode::ToString() const
{
    if (m_Name.empty())
        return ToStringable::ToString();
    return ToStringable::ToString() + " \"" + m_Name + "\"";
}

// Keys that are absent leave the current value alone, while an "x" or "y" that is present but does
// not start with a number becomes 0.
void GameNode::ApplyProperties(const boost::shared_ptr<PropertyNode>& node)
{
    if (!node)
        return;
    if (node->HasProperty("name"))
        m_Name = node->GetPropertyString("name");
    if (node->HasProperty("tag"))
        SetTag(StringToInt(node->GetPropertyString("tag")));
    if (node->HasProperty("x"))
        SetX(ReadFloat(*node, "x"));
    if (node->HasProperty("y"))
        SetY(ReadFloat(*node, "y"));
    if (node->HasProperty("suspended"))
        m_Suspended = node->GetPropertyBool("suspended");
    if (node->HasProperty("visible"))
        SetVisible(node->GetPropertyBool("visible"));
}

// The node must not be null. Without a factory neither children nor modifiers are built; elements
// that are no nodes, or that yield an object of the wrong type, are skipped and the rest still
// load.
void GameNode::CreateChildrenAndModifiers(const boost::shared_ptr<PropertyNode>& node)
{
    const boost::shared_ptr<ObjectFactory> factory = AppObjectFactory();
    if (!factory)
        return;
    if (const boost::shared_ptr<PropertyVector> children = node->GetPropertyVector("children")) {
        for (int32_t i = 0; i < children->GetCount(); ++i) {
            const boost::shared_ptr<PropertyNode> element = children->GetItemNode(i);
            if (!element)
                continue;
            BaseObject* object = factory->Create(element);
            if (GameNode* child = dynamic_cast<GameNode*>(object))
                SetParent(child, this);
            else if (object)
                DropObject(object);
        }
    }
    if (const boost::shared_ptr<PropertyVector> modifiers = node->GetPropertyVector("modifiers")) {
        for (int32_t i = 0; i < modifiers->GetCount(); ++i) {
            const boost::shared_ptr<PropertyNode> element = modifiers->GetItemNode(i);
            if (!element)
                continue;
            BaseObject* object = factory->Create(element);
            if (Modifier* modifier = dynamic_cast<Modifier*>(object))
                AddModifier(modifier, true);
            else if (object)
                DropObject(object);
        }
    }
}

// Needs a parent. The list has no back links, so the node before this one is searched from the
// front: with A, B, C, taking out B walks to A and points it at C. The reference the parent held
// is not released here.
void GameNode::UnlinkFromParent()
{
    GameNode* parent = m_Parent;
    if (parent->m_FirstChild == this) {
        parent->m_FirstChild = m_NextSibling;
    } else {
        GameNode* before = parent->m_FirstChild;
        while (before && before->m_NextSibling != this)
            before = before->m_NextSibling;
        if (before)
            before->m_NextSibling = m_NextSibling;
    }
    m_Parent = nullptr;
    m_NextSibling = nullptr;
}

// The child must already be out of its old list, since its links are overwritten. No reference is
// added; the parent takes over the one the caller holds.
void GameNode::AppendChild(GameNode* child)
{
    child->m_Parent = this;
    child->m_NextSibling = nullptr;
    if (!m_FirstChild) {
        m_FirstChild = child;
        return;
    }
    GameNode* last = m_FirstChild;
    while (last->m_NextSibling)
        last = last->m_NextSibling;
    last->m_NextSibling = child;
}

void GameNode::LinkBefore(GameNode* other)
{
    GameNode* parent = other->m_Parent;
    m_Parent = parent;
    m_NextSibling = other;
    if (parent->m_FirstChild == other) {
        parent->m_FirstChild = this;
        return;
    }
    GameNode* before = parent->m_FirstChild;
    // The search relies on other being in its parent's list; MoveBehind checks that other has a
    // parent before it gets here.
    while (before->m_NextSibling != other)
        before = before->m_NextSibling;
    before->m_NextSibling = this;
}

void GameNode::RemoveFromParent()
{
    SetObsolete(false);
    if (!m_Parent) {
        // A node without a parent has no parent's reference to hand over, so one is added. Either
        // way the caller ends up with exactly one to pass on or release, which is how a newly
        // built child gets the reference its first parent holds.
        AddRef();
        return;
    }
    UnlinkFromParent();
}

void GameNode::SetParent(GameNode* node, GameNode* parent)
{
    if (!node || !parent)
        return;
    if (IsAncestorOrSelf(node, parent)) {
        DebugPrintf("GameNode::SetParent: a node cannot become a child of itself or of its own subtree.\n");
        return;
    }
    node->RemoveFromParent();
    parent->AppendChild(node);
    // Clears only this node's own mark. Obsolete nodes deeper in its subtree keep theirs, and the
    // moved counter tells the purge that there may be something to find.
    node->SetObsolete(false);
}

GameNode* GameNode::AddChild(GameNode* child)
{
    SetParent(child, this);
    return child;
}

void GameNode::MoveBehind(GameNode* node, GameNode* other)
{
    if (!node || !other || node->m_NextSibling == other)
        return;
    if (!other->m_Parent || IsAncestorOrSelf(node, other)) {
        DebugPrintf("GameNode::MoveBehind: the other node has no parent or lies inside the node; nothing moves.\n");
        return;
    }
    // With A, B, C, moving C behind A cuts C out first and then links it at the front, giving C,
    // A, B.
    node->RemoveFromParent();
    node->LinkBefore(other);
    node->SetObsolete(false);
}

void GameNode::MoveInFrontOf(GameNode* node, GameNode* other)
{
    if (!node || !other || other->m_NextSibling == node)
        return;
    if (!other->m_Parent || IsAncestorOrSelf(node, other)) {
        DebugPrintf("GameNode::MoveInFrontOf: the other node has no parent or lies inside the node; nothing moves.\n");
        return;
    }
    node->RemoveFromParent();
    // Going in after an existing sibling never changes the parent's first child, so no search is
    // needed. With A, B, C, moving A in front of B gives B, A, C.
    node->m_Parent = other->m_Parent;
    node->m_NextSibling = other->m_NextSibling;
    other->m_NextSibling = node;
    node->SetObsolete(false);
}

void GameNode::AddChildKeepScreenPosition(GameNode* child)
{
    if (!child || IsAncestorOrSelf(child, this))
        return;
    // The offsets must be worked out before SetParent, while the child's screen position still
    // comes from its old parent. A child at screen x 130 under a node at screen x 100 gets x 30.
    child->SetX(child->GetScreenX() - GetScreenX());
    child->SetY(child->GetScreenY() - GetScreenY());
    SetParent(child, this);
}

void GameNode::RemoveAllChildren()
{
    GameNode* first = m_FirstChild;
    if (!first)
        return;
    // The list is emptied first, so code that runs while the children are released finds no
    // half-released chain here.
    m_FirstChild = nullptr;
    ReleaseChildChain(first);
}

void GameNode::ReleaseChildChain(GameNode* child)
{
    // A loop, not one call per sibling: a node may have very many children.
    std::vector<GameNode*> chain;
    for (GameNode* n = child; n; n = n->m_NextSibling)
        chain.push_back(n);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameNode* n = *it;
        n->m_NextSibling = nullptr;
        // Cleared before Release, so a node destroyed here does not search its old parent's list.
        // A node that someone else still holds lives on without parent or siblings.
        n->m_Parent = nullptr;
        n->Release();
    }
}

GameNode* GameNode::FindChild(const std::string& name, bool recursive) const
{
    for (GameNode* child = m_FirstChild; child; child = child->m_NextSibling) {
        if (child->m_Obsolete)
            continue;
        // A child is compared before its own subtree, and that subtree before the next sibling. If
        // A contains an X and a second X follows A, the recursive search returns the one inside A,
        // the plain search the one after it.
        if (child->m_Name == name)
            return child;
        if (recursive) {
            if (GameNode* found = child->FindChild(name, true))
                return found;
        }
    }
    return nullptr;
}

Modifier* GameNode::AddModifier(Modifier* modifier, bool atEnd)
{
    if (!modifier)
        return nullptr;
    modifier->m_InTree = false;
    for (const SmartPtr<Modifier>& known : m_Modifiers) {
        // A modifier already in the list keeps its place, whatever atEnd says, and its client is
        // not set again.
        if (known.Get() == modifier)
            return modifier;
    }
    if (atEnd)
        m_Modifiers.emplace_back(modifier);
    else
        m_Modifiers.emplace(m_Modifiers.begin(), modifier);
    modifier->SetClient(this);
    return modifier;
}

void GameNode::CancelModifiers()
{
    for (const SmartPtr<Modifier>& modifier : m_Modifiers)
        modifier->SetCancelled(true);
}

void GameNode::RemoveModifiers()
{
    std::vector<SmartPtr<Modifier>> released;
    // The references are dropped when the local vector goes, after m_Modifiers is already empty,
    // so a modifier's destructor cannot meet a list in the middle of being cleared.
    released.swap(m_Modifiers);
}

void GameNode::CancelAnimations()
{
    // Works on a copy because SetCancelled is virtual and may lead to changes in m_Animations.
    const std::vector<Modifier*> animations = m_Animations;
    for (Modifier* animation : animations)
        animation->SetCancelled(true);
}

bool GameNode::RegisterAnimation(Modifier* modifier)
{
    if (std::find(m_Animations.begin(), m_Animations.end(), modifier) != m_Animations.end())
        return false;
    m_Animations.push_back(modifier);
    return true;
}

void GameNode::RemoveAnimation(Modifier* modifier)
{
    const auto found = std::find(m_Animations.begin(), m_Animations.end(), modifier);
    const bool listed = found != m_Animations.end();
    // With A, B, C, D, removing B cancels A and B and leaves C, D. When the modifier is not
    // listed, found is the end, so the range covers the whole list and nothing is erased.
    const std::vector<Modifier*> cancelled(m_Animations.begin(), listed ? std::next(found) : found);
    if (listed)
        m_Animations.erase(m_Animations.begin(), std::next(found));
    for (Modifier* animation : cancelled) {
        animation->SetCancelled(true);
        // Off the list, so this node could no longer cut it loose if it died
        // before the purge drops it: it must not keep pointing here.
        if (listed)
            animation->m_Client = nullptr;
    }
}

void GameNode::DetachAnimations()
{
    std::vector<Modifier*> animations;
    animations.swap(m_Animations);
    for (Modifier* animation : animations) {
        animation->SetClient(nullptr);
        // The list was already emptied by the swap and the client cleared, so the tree is told not
        // to look for the animation in this node's list.
        AnimTree::UnlinkAnimation(animation, false);
    }
}

void GameNode::ForgetAnimation(Modifier* modifier)
{
    const auto found = std::find(m_Animations.begin(), m_Animations.end(), modifier);
    if (found != m_Animations.end())
        m_Animations.erase(found);
}

void GameNode::Tick(int32_t elapsedMs)
{
    Update(elapsedMs);
    RunModifiers(elapsedMs);
    if (m_HasDoOften)
        RunDoOften(elapsedMs);
}

// Steps the list from the front. With A, B, C, where A finishes and B is unfinished and blocking,
// A is erased, B moves to index 0 and runs in the same frame, and C waits for a later one. Steps
// may add modifiers that run at once, so the budget bounds a chain that keeps refilling itself.
void GameNode::RunModifiers(int32_t elapsedMs)
{
    size_t index = 0;
    for (int32_t budget = kModifierStepBudget; budget > 0 && index < m_Modifiers.size(); --budget) {
        // A reference of its own keeps the modifier alive when its step takes it out of the list.
        const SmartPtr<Modifier> modifier = m_Modifiers[index];
        if (!modifier->IsStarted()) {
            modifier->Start();
            modifier->SetStarted();
        }
        modifier->Update(elapsedMs);
        // The step may have changed the list; find the modifier again.
        const auto position = std::find_if(m_Modifiers.begin(), m_Modifiers.end(),
            [&modifier](const SmartPtr<Modifier>& m) { return m.Get() == modifier.Get(); });
        if (!modifier->HasFinishedBit()) {
            if (modifier->HasOption(MODIFIER_BLOCKING))
                break;
            // If the step removed the modifier itself, index stays, since its successor has moved
            // into that slot.
            if (position != m_Modifiers.end())
                index = static_cast<size_t>(position - m_Modifiers.begin()) + 1;
            continue;
        }
        // Comes before the test for a vanished modifier, so the node is marked even when the
        // modifier left the list during its step. The loop still goes on with the remaining
        // modifiers.
        if (modifier->HasOption(MODIFIER_REMOVE_CLIENT))
            SetObsolete(true);
        if (position == m_Modifiers.end())
            continue;
        if (modifier->HasOption(MODIFIER_END_EARLIER)) {
            // Everything up to and including the finished modifier ends: with A, B, C, when B
            // finishes, A and B are erased and then get Finish, and C runs next from index 0. The
            // copy keeps them alive, and erasing first lets Finish change the list freely.
            const std::vector<SmartPtr<Modifier>> ended(m_Modifiers.begin(), std::next(position));
            m_Modifiers.erase(m_Modifiers.begin(), std::next(position));
            for (const SmartPtr<Modifier>& m : ended)
                m->Finish();
            index = 0;
        } else {
            index = static_cast<size_t>(position - m_Modifiers.begin());
            m_Modifiers.erase(position);
        }
    }
}

BaseObject* GameNode::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    // The new node has no holder yet; the caller has to give it a parent or drop it.
    return new GameNode(node);
}

GameTree::GameTree()
{
    const LuaRef& table = GetScriptObject();
    // Without a script table there is nothing to publish, and the root works without the global.
    if (!table.Raw())
        return;
    LuaRef globals = table.GetState()->GetGlobals();
    globals.GetField("gameTree", false).Assign(table);
}

GameTree::~GameTree() = default;

} // namespace Qor2
