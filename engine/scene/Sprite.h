#pragma once
#include "engine/core/UTF8String.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/Renderable.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class Image;
class LuaState;
class ModifierFrame;

// The drawable node: a node with a drawing state that shows one frame of a
// picture inside its shape, the rectangle it occupies for drawing, hit tests
// and bounds. It may clip itself and its subtree, and carries a tool-tip text
// and the command a dialog sends for it. While it resizes to its image (it
// always does) every change of the shown frame reshapes it.
class Sprite : public GameNode, public GraphicsSettings, public iRenderable, public iClippable {
public:
    // The node's keys, then the sprite's (ApplyProperties). The object
    // factory's type "Sprite".
    explicit Sprite(const boost::shared_ptr<PropertyNode>& node);
    Sprite(float x, float y, const boost::shared_ptr<Image>& image);
    Sprite(float x, float y, float width, float height);
    // Shares the picture, clip polygon and tool tip; the command starts empty.
    Sprite(const Sprite& other);
    // Reads the node's script keys, then "image" with "section", "alpha",
    // "anchorpoint", "blendmode" and "pivotpoint".
    explicit Sprite(const LuaRef& table);
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite() override;

    void SetX(float x) override;
    void SetY(float y) override;
    // Shape coordinates: measured from the shape's top-left corner.
    Point_t<float> ScreenToLocal(float x, float y) const override;
    bool GetParentToLocalMatrix(Matrix3x3& out) const override;
    Point_t<float> LocalToScreen(float x, float y) const override;
    bool GetLocalToParentMatrix(Matrix3x3& out) const override;
    // Edge form of the shape as drawn; the empty bounds without a shape.
    RectF GetBoundingRect() const override;
    RectF GetBoundingRect(const Matrix3x3& matrix) const;
    bool IsInside(float x, float y) const override;

    virtual float GetLeft() const;
    virtual float GetTop() const;
    virtual void SetWidth(float width);
    virtual void SetHeight(float height);
    // Reshapes to (0, 0, width, height) and re-measures anchor and pivot; a
    // size of (nearly) nothing leaves no shape.
    virtual void SetSize(float width, float height);
    // Changes the anchor without moving the picture on the parent.
    virtual void RelocateAnchorPointType(eAnchorPoint kind);
    virtual void RelocateAnchorPoint(const AnchorPoint& anchor);
    // Changes the pivot without moving the picture on the screen.
    virtual void RelocatePivotPointType(eAnchorPoint kind);
    virtual void RelocatePivotPoint(const AnchorPoint& pivot);
    // An empty text drops this sprite's tool tip; otherwise the shared text
    // changes for every copy that shares it.
    virtual void SetToolTip(const std::string& text);
    // A frame outside the picture shows nothing (and, resizing, leaves no
    // shape) while the index is kept.
    virtual void SetCurrentFrame(int32_t index);
    virtual boost::shared_ptr<Image> GetResourceImage() const;
    virtual void SetResourceImage(const boost::shared_ptr<Image>& image);
    virtual void SetImage(const boost::shared_ptr<ImageFrame>& frame);
    bool GetScreenToLocalMatrix(Matrix3x3& out, const GameNode* stop, bool includeSelf) const override;
    bool GetLocalToScreenMatrix(Matrix3x3& out, const GameNode* stop, bool includeSelf) const override;
    // Turns the animation table on top of the state's stack into modifiers
    // aimed at this sprite (or the table's "client") and queues them into the
    // script animation being built; answers the last one queued, or null.
    // The stack is left as it was. An error in the table stops the reading
    // (what was queued stays) and is kept for the calling script function
    // (TakePendingAnimationError).
    virtual Modifier* Animate(const boost::shared_ptr<LuaState>& state, int32_t durationMs);
    // Queues one step of a script animation: after the current step, or
    // beside the open group's last step. An unqueued modifier is released
    // and null answered.
    static Modifier* QueueAnimationModifier(Modifier* modifier, GameNode* client, int32_t durationMs);

    // Measured on the shape rather than the image.
    void SetAnchorPointType(eAnchorPoint kind) override;
    void SetAnchorPointValue(const AnchorPoint& anchor) override;
    void SetPivotPointType(eAnchorPoint kind) override;
    void SetPivotPointValue(const AnchorPoint& pivot) override;
    float GetOwnerX() const override { return GetX(); }
    float GetOwnerY() const override { return GetY(); }

    // Copies the settings into the context and draws; visibility, clipping
    // and the subtree belong to the render walk.
    void Render(Graphics& graphics) override;
    PolygonF* GetClipPolygon() const override { return m_ClipPolygon.Get(); }

    std::string ToStringList() const override;
    using GameNode::ToString;

    // Reads the sprite's keys of a definition, each only when present.
    void ApplyProperties(const boost::shared_ptr<PropertyNode>& node);

    float GetWidth() const;
    float GetHeight() const;
    // 1 without a picture.
    int32_t GetFrameCount() const;
    int32_t GetCurrentFrame() const { return m_CurrentFrame; }
    void GetFirstFrame();
    void GetLastFrame();
    void SetClipRect(float x, float y, float width, float height);
    // The area (in the parent's coordinates) outside which nothing of the
    // sprite's subtree is drawn; none clips nothing.
    void SetClipArea(PolygonF* area);
    void UpdateSizeFromImage();

    boost::shared_ptr<UTF8String> GetToolTip() const { return m_ToolTip; }
    const std::string& GetCommand() const { return m_Command; }
    void SetCommand(const std::string& command) { m_Command = command; }
    bool IsResizedToImage() const { return m_ResizeToImage; }

    // The first frame animation of the sprite's own modifiers, or null.
    ModifierFrame* FindFrameModifier() const;

    // The live sprite behind the table argument at index; raises a script
    // error naming argument 1 otherwise.
    static Sprite* GetScriptSelf(lua_State* raw, int index);
    // The native functions of "kora.Sprite", in the table's order.
    static const luaL_Reg* GetScriptFunctions();
    static int ScriptAddSequentialAnimation(lua_State* raw);
    static int ScriptAlpha(lua_State* raw);
    static int ScriptBeginAnimation(lua_State* raw);
    static int ScriptBeginSimultaneousAnimation(lua_State* raw);
    static int ScriptEndSimultaneousAnimation(lua_State* raw);
    static int ScriptFirstFrame(lua_State* raw);
    static int ScriptFrame(lua_State* raw);
    static int ScriptFrameCount(lua_State* raw);
    static int ScriptHeight(lua_State* raw);
    static int ScriptIsInside(lua_State* raw);
    static int ScriptLastFrame(lua_State* raw);
    static int ScriptLeft(lua_State* raw);
    static int ScriptNew(lua_State* raw);
    static int ScriptNewChildSprite(lua_State* raw);
    static int ScriptRelocateAnchorPoint(lua_State* raw);
    static int ScriptRelocatePivotPoint(lua_State* raw);
    static int ScriptRotation(lua_State* raw);
    static int ScriptScale(lua_State* raw);
    static int ScriptSetAlpha(lua_State* raw);
    static int ScriptSetAnchorPoint(lua_State* raw);
    static int ScriptSetColor(lua_State* raw);
    static int ScriptSetFlipImageHorizontal(lua_State* raw);
    static int ScriptSetFlipImageVertical(lua_State* raw);
    static int ScriptSetFrame(lua_State* raw);
    static int ScriptSetObsolete(lua_State* raw);
    static int ScriptSetPivotPoint(lua_State* raw);
    static int ScriptSetRotation(lua_State* raw);
    static int ScriptSetScale(lua_State* raw);
    static int ScriptSetSkew(lua_State* raw);
    static int ScriptSkew(lua_State* raw);
    static int ScriptTop(lua_State* raw);
    static int ScriptWidth(lua_State* raw);

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    void SetUpScriptClass();
    void SetPositionQuietly(float x, float y);
    void ReadScriptTable(const LuaRef& table);
    void ApplyFrameTime(const PropertyNode& node);
    // The anchor, and the pivot too when asked, from their kinds on the shape.
    void MeasureOnShape(bool anchor, bool pivot);
    // The local matrix's translation as it stands.
    Point_t<float> GetPlacementTranslation();

    int32_t m_CurrentFrame = 0;
    boost::shared_ptr<Image> m_ResourceImage;
    SmartPtr<PolygonF> m_ClipPolygon;
    boost::shared_ptr<UTF8String> m_ToolTip;
    std::string m_Command;
    bool m_ResizeToImage = true;
};

} // namespace Qor2
