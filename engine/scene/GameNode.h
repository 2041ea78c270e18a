#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/Factory.h"
#include "engine/core/LuaRef.h"
#include "engine/core/RefCount.h"
#include "engine/core/ToStringable.h"
#include "engine/graphics/Matrix3x3.h"
#include "engine/graphics/Point.h"
#include "engine/graphics/RectF.h"
#include "engine/scene/Modifier.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct lua_State;
struct luaL_Reg;

namespace Qor2 {

class GraphicsSettings;
class LuaState;
class PropertyNode;
class Sprite;
class iClippable;
class iInputListener;
class iRenderable;

// The element of the scene graph. A node has a position relative to its
// parent, a name, a tag, three flags, children in drawing order (later ones
// on top), its own modifiers that its tick runs, the animations of the tree
// aimed at it, and a table that stands for it in the engine's script state.
// Nodes are counted: a parent holds one reference on each child. Removal is
// deferred: a node marked obsolete is skipped at once and released by the
// purge after the frame.
class GameNode : public BaseObject, public ToStringable, public iRefCountImpl<GameNode> {
public:
    explicit GameNode(const std::string& name = std::string());
    // Reads the node's keys, then builds its "children" and "modifiers"
    // through the object factory.
    explicit GameNode(const boost::shared_ptr<PropertyNode>& node);
    // Reads "name", "x", "y", "suspended", "visible" and "tag" of a script
    // table; the script table lives in the table's own state.
    explicit GameNode(const LuaRef& table);
    // Position, tag, flags and name; no links, modifiers or animations; a
    // new script table.
    GameNode(const GameNode& other);
    GameNode& operator=(const GameNode&) = delete;
    ~GameNode() override;

    virtual float GetX() const;
    virtual void SetX(float x);
    virtual float GetY() const;
    virtual void SetY(float y);
    virtual void SetPosition(float x, float y);
    virtual Point_t<float> GetPosition() const;
    virtual Point_t<float> ScreenToLocal(float x, float y) const;
    virtual bool GetParentToLocalMatrix(Matrix3x3& out) const;
    virtual Point_t<float> LocalToScreen(float x, float y) const;
    virtual bool GetLocalToParentMatrix(Matrix3x3& out) const;
    // Edge form; the empty bounds for a plain node.
    virtual RectF GetBoundingRect() const;
    virtual bool IsInside(float x, float y) const;
    virtual int32_t GetTag() const;
    virtual void SetTag(int32_t tag);
    virtual void SetObsolete(bool obsolete);
    virtual void SetVisible(bool visible);
    // Named commands from components and the script command modifier.
    virtual void OnCommand(const std::string& command, const boost::shared_ptr<PropertyNode>& parameter);
    // The per-frame hook of subclasses.
    virtual void Update(int32_t elapsedMs);

    std::string ToStringList() const override;
    std::string ToString() const override;

    // Reads "name", "tag", "x", "y", "suspended" and "visible", each only
    // when present.
    void ApplyProperties(const boost::shared_ptr<PropertyNode>& node);

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    bool IsVisible() const { return m_Visible; }
    // What else the node is, each null when it is not. Found on the first
    // ask and kept, since a node's classes are fixed once it is built (not
    // before: a node sets itself as its modifiers' client while it is being
    // built); the render walk, the input walk and the modifiers ask every
    // frame.
    struct Roles {
        const iClippable* clippable = nullptr;
        iInputListener* inputListener = nullptr;
        iRenderable* renderable = nullptr;
        GraphicsSettings* settings = nullptr;
        Sprite* sprite = nullptr;
    };
    const Roles& GetRoles()
    {
        if (!m_RolesFound)
            FindRoles();
        return m_Roles;
    }
    bool IsSuspended() const { return m_Suspended; }
    void SetSuspended(bool suspended) { m_Suspended = suspended; }
    bool IsObsolete() const { return m_Obsolete; }

    GameNode* GetParent() const { return m_Parent; }
    GameNode* GetNextSibling() const { return m_NextSibling; }
    GameNode* GetFirstChild() const { return m_FirstChild; }

    // Detaches the node and appends it as parent's last child (on top).
    // Clears the obsolete mark.
    static void SetParent(GameNode* node, GameNode* parent);
    GameNode* AddChild(GameNode* child);
    // Re-inserts node right before other, under other's parent (drawn just
    // under it).
    static void MoveBehind(GameNode* node, GameNode* other);
    // Re-inserts node right after other, under other's parent (drawn just
    // over it).
    static void MoveInFrontOf(GameNode* node, GameNode* other);
    // Makes the child this node's last child without moving it on the screen
    // (translation only).
    void AddChildKeepScreenPosition(GameNode* child);
    // Detaches the node; the parent's reference passes to the caller, who
    // must release it.
    void RemoveFromParent();
    void RemoveAllChildren();
    // Releases child and every sibling after it, the last first.
    static void ReleaseChildChain(GameNode* child);
    // The first child of that exact name in list order (depth first when
    // recursive); obsolete children and their subtrees are skipped.
    GameNode* FindChild(const std::string& name, bool recursive) const;

    // Puts a modifier into this node's own list (at the end or the front) and
    // makes this node its client.
    Modifier* AddModifier(Modifier* modifier, bool atEnd);
    void CancelModifiers();
    void RemoveModifiers();
    const std::vector<SmartPtr<Modifier>>& GetModifiers() const { return m_Modifiers; }

    // The animations of the tree aimed at this node, in the order they came.
    void CancelAnimations();
    bool RegisterAnimation(Modifier* modifier);
    // Cancels the animations from the first up to and including modifier and
    // drops them from the list; when modifier is not there, cancels all and
    // drops none.
    void RemoveAnimation(Modifier* modifier);
    // Cuts every animation loose from this node and out of the tree, its
    // successors taking its place.
    void DetachAnimations();
    // Drops one entry of the list, nothing else; the tree's way out.
    void ForgetAnimation(Modifier* modifier);
    const std::vector<Modifier*>& GetAnimations() const { return m_Animations; }

    // The per-frame work of this node: Update, its own modifiers, then the
    // script's "__doOften".
    void Tick(int32_t elapsedMs);

    // Multiplies the placements from this node (or its parent) up to, not
    // including, stop into out; true when any node contributed.
    virtual bool GetLocalToScreenMatrix(Matrix3x3& out, const GameNode* stop, bool includeSelf) const;
    virtual bool GetScreenToLocalMatrix(Matrix3x3& out, const GameNode* stop, bool includeSelf) const;
    float GetScreenX() const;
    float GetScreenY() const;
    Point_t<float> GetScreenPosition() const;
    // The parent's screen position; 0 without a parent.
    float GetParentX() const;
    float GetParentY() const;

    // The script table: made in the given state, else the state the table is
    // bound to, else the application's. Sets up "kora.GameNode" the first
    // time in a state.
    void CreateScriptObject(const boost::shared_ptr<LuaState>& state);
    // Gives the node's table the metatable of a subclass, setting that up
    // first when needed. file is the class script below "script/", or empty.
    static void SetupScriptClass(const std::string& file, GameNode* node, const std::string& className,
        const std::string& parentClassName, const std::string& tableName, const luaL_Reg* functions);
    // The live node behind the table argument at index; raises a script
    // error otherwise.
    static GameNode* GetScriptSelf(lua_State* raw, int index);
    // Calls "__doOften" with the node's table and the elapsed time, in
    // protected mode. False when it failed; the error was reported.
    static bool CallDoOften(const LuaRef& function, GameNode* node, int32_t elapsedMs);
    // Pushes the node's table onto raw's stack, or nil.
    static void PushScriptTable(lua_State* raw, const GameNode* node);
    const LuaRef& GetScriptObject() const { return m_ScriptObject; }
    // Expires when the node is destroyed, whatever becomes of its address:
    // observers outside the tree keep it weakly to learn whether the node
    // still lives. A copied node has its own.
    boost::weak_ptr<const void> GetLifeToken() const;
    bool HasDoOften() const { return m_HasDoOften; }
    void SetHasDoOften(bool hasDoOften) { m_HasDoOften = hasDoOften; }

    // The native functions of "kora.GameNode", in the table's order.
    static const luaL_Reg* GetScriptFunctions();
    static int ScriptToString(lua_State* raw);
    static int ScriptBringToFront(lua_State* raw);
    static int ScriptCancelAnimation(lua_State* raw);
    static int ScriptCancelAnimations(lua_State* raw);
    static int ScriptChild(lua_State* raw);
    static int ScriptIsVisible(lua_State* raw);
    static int ScriptDoOften(lua_State* raw);
    static int ScriptMoveBehind(lua_State* raw);
    static int ScriptMoveInFrontOf(lua_State* raw);
    static int ScriptParent(lua_State* raw);
    static int ScriptParentX(lua_State* raw);
    static int ScriptParentY(lua_State* raw);
    static int ScriptScreenX(lua_State* raw);
    static int ScriptScreenY(lua_State* raw);
    static int ScriptRemoveFromParent(lua_State* raw);
    static int ScriptSetVisible(lua_State* raw);
    static int ScriptX(lua_State* raw);
    static int ScriptY(lua_State* raw);
    static int ScriptSetX(lua_State* raw);
    static int ScriptSetY(lua_State* raw);

    // The class name of every node's table, and the class script that adds
    // the script methods.
    static constexpr const char* kScriptClassName = "kora.GameNode";
    static constexpr const char* kClassScriptPath = "script/GameNode.lua";

    // Nodes alive in the process, for leak checks, and whether an address
    // is one of them.
    static int32_t GetLiveCount();
    static bool IsLiveNode(const void* address);
    // Moves whenever a node is marked obsolete or not, which every joining
    // of a tree does too: while it stays the same, no tree gained an
    // obsolete node for a purge to find.
    static uint64_t GetObsoleteChanges();

    // How many modifier steps one node's tick takes at most per frame.
    static constexpr int32_t kModifierStepBudget = 10000;

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

protected:
    float m_X = 0.0f;
    float m_Y = 0.0f;

private:
    void Register();
    void FindRoles();
    void CreateChildrenAndModifiers(const boost::shared_ptr<PropertyNode>& node);
    void RunModifiers(int32_t elapsedMs);
    void RunDoOften(int32_t elapsedMs);
    void ClearScriptTable();
    // Unlinks the node from its parent's list; the caller decides what
    // becomes of the parent's reference.
    void UnlinkFromParent();
    void AppendChild(GameNode* child);
    void LinkBefore(GameNode* other);

    GameNode* m_Parent = nullptr;
    GameNode* m_NextSibling = nullptr;
    GameNode* m_FirstChild = nullptr;
    int32_t m_Tag = 0;
    bool m_Obsolete = false;
    bool m_Suspended = false;
    bool m_Visible = true;
    std::vector<SmartPtr<Modifier>> m_Modifiers;
    std::vector<Modifier*> m_Animations;
    std::string m_Name;
    LuaRef m_ScriptObject;
    bool m_HasDoOften = false;
    // Made on first request.
    mutable boost::shared_ptr<const void> m_Life;
    Roles m_Roles;
    bool m_RolesFound = false;
    // The update walk that last visited the node.
    uint64_t m_UpdateWalk = 0;

    friend class TaskPurge;
    friend class TaskTickUpdate;
};

// The application's root node.
class GameTree : public GameNode {
public:
    // Without a name; its table becomes the script global "gameTree".
    GameTree();
    ~GameTree() override;
};

} // namespace Qor2
