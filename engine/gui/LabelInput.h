#pragma once
#include "engine/core/UTF8String.h"
#include "engine/graphics/Color.h"
#include "engine/scene/InputListener.h"
#include "engine/graphics/MouseCursorCounter.h"
#include "engine/core/GuiMethod.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <string>

namespace Qor2 {

class Label;
class ModifierBlink;

// A one-line text entry field: a label shows the text, a blinking caret marks
// the insertion point and a selection is drawn under the text. It edits with
// the keyboard and the clipboard while it has the focus, places the caret and
// selects with the mouse, and refuses entries beyond its character and pixel
// limits. Its own handler runs whenever the stored text changes; Enter,
// Escape and Tab run theirs when released. The object factory's type
// "LabelInput".
class LabelInput : public Sprite, public iInputListener, public iGuiMethod {
public:
    // The sprite's keys, then the field's (ReadProperties), then the "label"
    // node.
    explicit LabelInput(const boost::shared_ptr<PropertyNode>& node);
    LabelInput(const LabelInput&) = delete;
    LabelInput& operator=(const LabelInput&) = delete;
    ~LabelInput() override;

    // Inside the field's own shape or inside the label.
    bool IsInside(float x, float y) const override;
    // The field, then the selection; the children (caret and label) are
    // drawn over it.
    void Render(Graphics& graphics) override;

    bool OnKeyDown(const KeyboardMessageData* data) override;
    bool OnKeyUp(const KeyboardMessageData* data) override;
    bool OnChar(const KeyboardMessageData* data) override;
    bool OnMouseMove(const MouseMessageData* data) override;
    bool OnMouseDown(const MouseMessageData* data) override;
    bool OnMouseUp(const MouseMessageData* data) override;
    void CancelInput() override;

    // Every key of a definition but "label".
    void ReadProperties(const PropertyNode& node);
    // Filters the text, cuts it to the pixel limit and shows it; the change
    // handler runs when the stored text changes.
    void SetText(const UTF8String& text, bool caretToEnd);
    // Shows the caret while focused; otherwise hides it at the end of the
    // text with an empty selection.
    void ResetCaret();
    // A new blinking caret showing the image; without an image the caret goes.
    void SetCaretImage(const boost::shared_ptr<Image>& image);

    // Replaces the selection (or inserts at the caret); refused whole when a
    // limit would be exceeded.
    void InsertText(const UTF8String& text);
    void InsertChar(uint32_t codePoint);
    // The selection, or else one character before (backward) or at the caret.
    void DeleteChars(bool backward);
    // extend: the selection's end at the caret follows it; collapse (without
    // extend): the selection becomes empty at the caret.
    void MoveCaret(int32_t index, bool extend, bool collapse);
    UTF8String GetSelectedText() const;
    // The label's font resolves it and the allowed set, when given, holds it.
    bool IsCharAllowed(uint32_t codePoint) const;
    UTF8String FilterText(const UTF8String& text) const;
    // The caret index nearest to a screen point.
    int32_t IndexAtPoint(float x, float y) const;

    const UTF8String& GetText() const { return m_Text; }
    void SetAllowedChars(const UTF8String& chars) { m_AllowedChars = chars; }
    bool IsFocused() const { return m_Focused; }
    // Call ResetCaret afterwards.
    void SetFocused(bool focused) { m_Focused = focused; }
    int32_t GetCaret() const { return m_Caret; }
    int32_t GetSelStart() const { return m_SelStart; }
    int32_t GetSelEnd() const { return m_SelEnd; }
    float GetSelStartX() const { return m_SelStartX; }
    float GetSelEndX() const { return m_SelEndX; }
    int32_t GetMaxLength() const { return m_MaxLength; }
    void SetMaxLength(int32_t length) { m_MaxLength = length; }
    int32_t GetMaxWidth() const { return m_MaxWidth; }
    void SetMaxWidth(int32_t width) { m_MaxWidth = width; }
    int32_t GetBlinkOn() const { return m_BlinkOn; }
    int32_t GetBlinkOff() const { return m_BlinkOff; }
    const Color& GetSelColor() const { return m_SelColor; }
    void SetSelColor(const Color& color) { m_SelColor = color; }
    const Color& GetSelBorderColor() const { return m_SelBorderColor; }
    Label* GetLabel() const { return m_Label.Get(); }
    Sprite* GetCaretSprite() const { return m_CaretSprite.Get(); }
    ModifierBlink* GetCaretBlink() const { return m_CaretBlink.Get(); }
    const MouseCursorCounter& GetCursorRequest() const { return m_CursorRequest; }
    iGuiMethod& GetOnEnter() { return m_OnEnter; }
    iGuiMethod& GetOnEscape() { return m_OnEscape; }
    iGuiMethod& GetOnTab() { return m_OnTab; }

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

protected:
    // The keyboard state and the clipboard, replaceable where no desktop is.
    virtual bool IsModifierDown(int32_t keyCode) const;
    virtual UTF8String ReadClipboard() const;
    virtual void WriteClipboard(const UTF8String& text);

private:
    void CreateLabel(const boost::shared_ptr<PropertyNode>& node);
    void CreateCaretBlink();
    void UpdateCaretPosition();
    void NormalizeSelection();
    void CollapseSelection();
    void DoHeldKeyAction();
    void RunControlCommand(uint32_t character);
    void CopySelection();
    void SelectWordAt(float x, float y);
    void LoseFocus();
    void FollowFocusWithCursor();
    // The label's measure of the first count characters; 0 without a label.
    float Measure(const UTF8String& text, int32_t measure, int32_t count = -1) const;
    int32_t ClampIndex(int32_t index) const;

    UTF8String m_Text;
    UTF8String m_AllowedChars;
    bool m_Focused = false;
    bool m_LeftHeld = false;
    bool m_RightHeld = false;
    bool m_DeleteHeld = false;
    bool m_MouseSelecting = false;
    bool m_DoubleClicked = false;
    int32_t m_SelStart = 0;
    int32_t m_SelEnd = 0;
    float m_TopOffset = 0.0f;
    float m_BottomOffset = 0.0f;
    float m_SelStartX = 0.0f;
    float m_SelEndX = 0.0f;
    Color m_SelColor { 0.5f, 1.0f, 0.0f, 1.0f };
    Color m_SelBorderColor { 1.0f, 0.0f, 0.0f, 0.0f };
    int32_t m_MaxLength = -1;
    int32_t m_Caret = 0;
    SmartPtr<Sprite> m_CaretSprite;
    float m_CaretOffsetX = 0.0f;
    float m_CaretOffsetY = 0.0f;
    int32_t m_BlinkOn = 500;
    int32_t m_BlinkOff = 500;
    int32_t m_MaxWidth = -1;
    iGuiMethod m_OnEnter;
    iGuiMethod m_OnEscape;
    iGuiMethod m_OnTab;
    SmartPtr<Label> m_Label;
    SmartPtr<ModifierBlink> m_CaretBlink;
    MouseCursorCounter m_CursorRequest;
};

} // namespace Qor2
