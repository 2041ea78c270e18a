/*
 * An editable one-line text field built from a child Label that shows the text and a child sprite
 * that blinks as the caret. Keyboard and mouse handlers turn input into MoveCaret, InsertText or
 * DeleteChars; both editing methods hand the edited text to SetText, which filters it, updates the
 * label and reports a change. The caret and the selection ends are character indices from 0 to the
 * text's length, and their pixel positions are measured through the label. Focus gates the
 * keyboard: losing it hides the caret, drops the selection and forgets held keys.
 */
#include "engine/gui/LabelInput.h"

#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/KeyCodes.h"
#include "engine/graphics/RectF.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Label.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierBlink.h"
#include "engine/graphics/WindowHelpers.h"

#include <algorithm>
#include <utility>

namespace Qor2 {
namespace {

constexpr int32_t kTextCursorId = 3;

// Measures of Label::MeasureText.
constexpr int32_t kMeasureRight = 0;
// Used both to place the caret and to turn a point into an index, so that a click and the caret it
// sets agree.
constexpr int32_t kMeasureNext = 1;
// Used for the left and right edges of the selection rectangle.
constexpr int32_t kMeasureInnerRight = 2;

bool IsWordDelimiter(uint32_t c)
{
    return c == '\t' || c == ' ' || c == '.' || c == ',';
}

// Unpacks the text so that a vector index is a character index. The loop steps by character
// starts, not bytes: a two-byte "é" gives one entry.
std::vector<uint32_t> CodePoints(const UTF8String& text)
{
    std::vector<uint32_t> points;
    for (int32_t b = 0; b < text.ByteLength(); b = UTF8String::NextCharStart(text.GetString(), b))
        points.push_back(text.CodePointAt(b));
    return points;
}

} // namespace

LabelInput::LabelInput(const boost::shared_ptr<PropertyNode>& node)
    : Sprite(node)
    , m_CursorRequest(kTextCursorId)
{
    m_Clickable = true;
    m_ChildInput = true;
    m_Modal = false;
    m_CursorRequest.SetOwner(this);
    if (node) {
        // The properties come before the label, because CreateLabel copies m_Text into the label
        // it makes.
        ReadProperties(*node);
        if (node->HasProperty("label"))
            CreateLabel(node->GetPropertyNode("label"));
    }
    m_LeftHeld = false;
    m_RightHeld = false;
    m_DeleteHeld = false;
    UpdateCaretPosition();
}

LabelInput::~LabelInput()
{
    // The request has this field as its owner, so it is switched off while the field still exists.
    m_CursorRequest.SetActive(false);
}

void LabelInput::ReadProperties(const PropertyNode& node)
{
    // Both helpers use the property without a null check; call them only after HasProperty has
    // confirmed the key.
    auto number = [&](const char* key) { return node.GetProperty(key)->GetNumberValue(); };
    auto real = [&](const char* key) { return node.GetProperty(key)->GetFloat(); };
    if (node.HasProperty("width"))
        SetWidth(real("width"));
    if (node.HasProperty("height"))
        SetHeight(real("height"));
    if (node.HasProperty("maxlength"))
        m_MaxLength = number("maxlength");
    // Stored directly rather than through SetText: while there is no label there is no font, and
    // FilterText would reject every character.
    if (node.HasProperty("text"))
        m_Text = node.GetPropertyString("text");
    if (node.HasProperty("cursorx"))
        m_CaretOffsetX = real("cursorx");
    if (node.HasProperty("cursory"))
        m_CaretOffsetY = real("cursory");
    if (node.HasProperty("maxwidth"))
        m_MaxWidth = number("maxwidth");
    if (node.HasProperty("selcolor"))
        m_SelColor.SetRGBKeepAlpha(static_cast<uint32_t>(number("selcolor")));
    if (node.HasProperty("selbordercolor"))
        m_SelBorderColor.SetRGBKeepAlpha(static_cast<uint32_t>(number("selbordercolor")));
    if (node.HasProperty("selalpha")) {
        m_SelColor.alpha = real("selalpha");
        m_SelColor.dirty = true;
    }
    if (node.HasProperty("selborderalpha")) {
        m_SelBorderColor.alpha = real("selborderalpha");
        m_SelBorderColor.dirty = true;
    }
    if (node.HasProperty("topoffset"))
        m_TopOffset = real("topoffset");
    if (node.HasProperty("bottomoffset"))
        m_BottomOffset = real("bottomoffset");
    if (node.HasProperty("cursorimage") && node.HasProperty("section")) {
        boost::shared_ptr<Image> image;
        if (const boost::shared_ptr<ResourceManager> resources = AppResourceManager())
            image = resources->GetImage(node.GetPropertyString("cursorimage"), node.GetPropertyString("section"));
        if (!image)
            DebugPrintf("Error: text field %s has no caret image %s\n", GetName().c_str(),
                node.GetPropertyString("cursorimage").c_str());
        SetCaretImage(image);
    }
    if (node.HasProperty("durationon")) {
        m_BlinkOn = static_cast<int32_t>(real("durationon"));
        // One key is enough for an even blink: "durationon" of 500 alone gives 500 on and 500 off.
        // "durationoff" is read only together with "durationon".
        m_BlinkOff = node.HasProperty("durationoff") ? static_cast<int32_t>(real("durationoff")) : m_BlinkOn;
        // The blink cannot change its times: a new one takes them.
        if (m_CaretBlink)
            CreateCaretBlink();
    }
}

void LabelInput::CreateLabel(const boost::shared_ptr<PropertyNode>& node)
{
    const boost::shared_ptr<ObjectFactory> factory = AppObjectFactory();
    if (!factory || !node)
        return;
    BaseObject* object = factory->Create(node);
    Label* label = dynamic_cast<Label*>(object);
    if (!label) {
        DebugPrintf("Error: text field %s: its label of type %s is not a label\n", GetName().c_str(),
            node->GetTypeName().c_str());
        // Deleting null does nothing, so this branch also covers a factory that created no object.
        delete object;
        return;
    }
    m_Label = label;
    m_Label->SetText(m_Text);
    SetParent(label, this);
}

// Replaces the caret sprite, or removes it when the image is null. The old sprite is detached and
// released before the handle is cleared or reused.
void LabelInput::SetCaretImage(const boost::shared_ptr<Image>& image)
{
    if (m_CaretSprite) {
        if (!image) {
            m_CaretSprite->RemoveModifiers();
            m_CaretBlink = nullptr;
        }
        m_CaretSprite->RemoveFromParent();
        m_CaretSprite->Release();
        m_CaretSprite = nullptr;
    }
    if (!image)
        return;
    m_CaretSprite = new Sprite(0.0f, 0.0f, image);
    SetParent(m_CaretSprite.Get(), this);
    CreateCaretBlink();
    // The new sprite starts at 0, 0. ResetCaret positions it only when the field has no focus, so
    // a focused field needs this call.
    UpdateCaretPosition();
}

void LabelInput::CreateCaretBlink()
{
    if (!m_CaretSprite)
        return;
    m_CaretBlink = nullptr;
    // Instant fades: the caret is shown for the first time, hidden for the
    // second, without end.
    m_CaretBlink = new ModifierBlink(0, 0.0f, 1.0f, 0, m_BlinkOn, m_BlinkOff, 0);
    m_CaretSprite->RemoveModifiers();
    m_CaretSprite->AddModifier(m_CaretBlink.Get(), true);
    // Brings the new blink in line with the focus: running and visible with it, suspended and
    // hidden without.
    ResetCaret();
}

// Applies the current value of m_Focused, so callers must set that first. With focus it only shows
// the caret; without focus it also returns the caret to the end of the text and empties the
// selection.
void LabelInput::ResetCaret()
{
    if (m_Focused) {
        if (m_CaretSprite) {
            m_CaretSprite->SetSuspended(false);
            m_CaretSprite->SetVisible(true);
        }
        return;
    }
    if (m_CaretSprite) {
        m_CaretSprite->SetSuspended(true);
        m_CaretSprite->SetVisible(false);
    }
    // Keys released while the field had no focus never reach it.
    m_LeftHeld = false;
    m_RightHeld = false;
    m_DeleteHeld = false;
    m_Caret = m_Text.Length();
    CollapseSelection();
    UpdateCaretPosition();
}

float LabelInput::Measure(const UTF8String& text, int32_t measure, int32_t count) const
{
    if (!m_Label || count == 0)
        return 0.0f;
    return m_Label->MeasureText(text, measure, count);
}

// The length itself is a valid index: a text of 5 characters has 6 caret places, 0 to 5.
int32_t LabelInput::ClampIndex(int32_t index) const
{
    return std::clamp(index, 0, m_Text.Length());
}

void LabelInput::UpdateCaretPosition()
{
    if (!m_CaretSprite || !m_Label)
        return;
    // The width before the caret is measured from the text's start, so the label's position is
    // added and its anchor taken off. Label x 10, width 42, anchor 5 and offset 1 give 48.
    const float x = m_Label->GetX() + Measure(m_Text, kMeasureNext, m_Caret) - m_Label->GetAnchorX() + m_CaretOffsetX;
    const float y = m_Label->GetY() + m_CaretOffsetY;
    m_CaretSprite->SetX(x);
    m_CaretSprite->SetY(y);
}

// Puts the ends in order and measures their edges again. Render and GetSelectedText rely on start
// not exceeding end, and Render draws from the stored edges, so code that moves an end should
// finish here.
void LabelInput::NormalizeSelection()
{
    if (m_SelEnd < m_SelStart)
        std::swap(m_SelStart, m_SelEnd);
    m_SelStartX = Measure(m_Text, kMeasureInnerRight, m_SelStart);
    m_SelEndX = Measure(m_Text, kMeasureInnerRight, m_SelEnd);
}

void LabelInput::CollapseSelection()
{
    m_SelStart = m_Caret;
    m_SelEnd = m_Caret;
    NormalizeSelection();
    // This ends a mouse drag too, so a caller that starts one has to set the flag after
    // collapsing.
    m_MouseSelecting = false;
}

// Extending moves the end of the selection on which the caret stood; the other end stays as the
// anchor. With neither extend nor collapse, only the caret moves.
void LabelInput::MoveCaret(int32_t index, bool extend, bool collapse)
{
    const int32_t old = m_Caret;
    index = ClampIndex(index);
    m_Caret = index;
    if (extend) {
        // An empty selection has both ends at the caret, so the direction decides: from 3..3, a
        // step to 2 moves the start and gives 2..3, a step to 4 moves the end and gives 3..4. With
        // 2..5 and the caret at 2, a jump to 7 moves the start to 7, and NormalizeSelection turns
        // 7..5 into 5..7.
        if (old == m_SelStart && (index < old || m_SelStart != m_SelEnd || index == old))
            m_SelStart = index;
        else
            m_SelEnd = index;
        NormalizeSelection();
    } else if (collapse) {
        CollapseSelection();
    }
    UpdateCaretPosition();
}

void LabelInput::SetText(const UTF8String& text, bool caretToEnd)
{
    UTF8String shown = FilterText(text);
    if (m_MaxWidth > 0 && !m_Text.IsEmpty()) {
        // Characters come off the end one at a time until the rest fits; the test for empty stops
        // the loop when even one character is too wide.
        while (!shown.IsEmpty() && Measure(shown, kMeasureRight) > static_cast<float>(m_MaxWidth))
            shown.Erase(shown.Length() - 1, 1);
    }
    if (m_Label)
        m_Label->SetText(shown);
    if (shown != m_Text) {
        // m_Text is updated before the callback so that a handler reads the new text. The caret is
        // settled only afterwards, against the length the text has by then.
        m_Text = shown;
        InvokeIfSet(this);
    }
    if (caretToEnd) {
        m_Caret = m_Text.Length();
        UpdateCaretPosition();
        CollapseSelection();
    } else {
        m_Caret = ClampIndex(m_Caret);
        UpdateCaretPosition();
    }
}

// Replaces the selection, or inserts at the caret when there is none. An insertion that breaks a
// limit is refused whole, not shortened: with a maximum of 10 and 8 characters present, pasting 3
// does nothing, but pasting them over 2 selected ones gives 9 and succeeds. Empty text simply
// deletes the selection.
void LabelInput::InsertText(const UTF8String& text)
{
    UTF8String edited = m_Text;
    const UTF8String inserted = FilterText(text);
    int32_t at = m_Caret;
    if (m_SelStart != m_SelEnd) {
        const int32_t start = ClampIndex(m_SelStart);
        edited.Erase(start, ClampIndex(m_SelEnd) - start);
        at = start;
    }
    edited.Insert(at, inserted);
    if (m_MaxLength > 0 && edited.Length() > m_MaxLength)
        return;
    if (m_MaxWidth > 0 && Measure(edited, kMeasureRight) > static_cast<float>(m_MaxWidth))
        return;
    // The caret goes to the insertion point before SetText, so the change callback does not find
    // it at the far end of text that was just replaced.
    m_Caret = std::clamp(at, 0, edited.Length());
    UpdateCaretPosition();
    SetText(edited, false);
    // Counts the filtered characters, not those passed in: 5 pasted at index 2, of which 3 are
    // allowed, leave the caret at 5.
    m_Caret = ClampIndex(at + inserted.Length());
    UpdateCaretPosition();
    CollapseSelection();
}

void LabelInput::InsertChar(uint32_t codePoint)
{
    // The check is needed although InsertText filters as well: a rejected character would arrive
    // there as empty text and delete the selection.
    if (!IsCharAllowed(codePoint))
        return;
    UTF8String text;
    text.AppendCodePoint(codePoint);
    InsertText(text);
}

void LabelInput::DeleteChars(bool backward)
{
    if (m_Text.IsEmpty())
        return;
    if (m_SelStart == m_SelEnd) {
        // With nothing selected, one character is selected and then erased. With the caret at 3,
        // backward takes 2..3 and forward 3..4. At the borders the clamp below leaves an empty
        // range: backward at 0 gives -1..0, which becomes 0..0.
        m_SelStart = backward ? m_Caret - 1 : m_Caret;
        m_SelEnd = m_SelStart + 1;
    }
    UTF8String edited = m_Text;
    const int32_t start = ClampIndex(m_SelStart);
    const int32_t end = ClampIndex(m_SelEnd);
    if (end > start)
        edited.Erase(start, end - start);
    m_Caret = start;
    UpdateCaretPosition();
    SetText(edited, false);
    CollapseSelection();
}

UTF8String LabelInput::GetSelectedText() const
{
    return m_Text.Substring(m_SelStart, m_SelEnd - m_SelStart);
}

bool LabelInput::IsCharAllowed(uint32_t codePoint) const
{
    // What is typed is stored (player names): only what UTF-8 can hold.
    if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return false;
    // A field without a label or a font accepts nothing, since no character could be shown.
    const boost::shared_ptr<Font> font = m_Label ? m_Label->GetFont() : nullptr;
    if (!font || !font->HasChar(codePoint))
        return false;
    // An empty list of allowed characters means no restriction beyond the font.
    return m_AllowedChars.IsEmpty() || m_AllowedChars.FindCodePoint(codePoint) >= 0;
}

UTF8String LabelInput::FilterText(const UTF8String& text) const
{
    UTF8String filtered;
    for (uint32_t c : CodePoints(text)) {
        if (IsCharAllowed(c))
            filtered.AppendCodePoint(c);
    }
    return filtered;
}

// Finds the gap between characters nearest to the point. With advances 0, 10 and 20, a local x of
// 14 is 4 from the second gap and 6 from the third, so the result is 1; at exactly 15 the later
// gap, 2, wins. Points before the text give 0 and points past it the length.
int32_t LabelInput::IndexAtPoint(float x, float y) const
{
    if (m_Text.IsEmpty())
        return 0;
    const float localX = m_Label ? m_Label->ScreenToLocal(x, y).x : ScreenToLocal(x, y).x;
    if (localX <= 0.0f)
        return 0;
    const int32_t length = m_Text.Length();
    float previous = 0.0f;
    for (int32_t i = 0; i <= length; ++i) {
        const float advance = Measure(m_Text, kMeasureNext, i);
        if (advance > localX) {
            if (i > 0 && localX - previous < advance - localX)
                return i - 1;
            return i;
        }
        previous = advance;
    }
    return length;
}

bool LabelInput::IsInside(float x, float y) const
{
    // The label can reach beyond the field's own area, and a click on its text counts as well.
    return Sprite::IsInside(x, y) || (m_Label && m_Label->IsInside(x, y));
}

void LabelInput::Render(Graphics& graphics)
{
    Sprite::Render(graphics);
    if (m_SelStart == m_SelEnd || !m_Label)
        return;
    graphics.ResetSettings();
    // Both local matrices are copied below, so they are brought up to date first. Their product
    // lets the selection be drawn in the label's coordinates.
    UpdateMatrices();
    m_Label->UpdateMatrices();
    Matrix3x3 matrix(GetLocalMatrix());
    matrix.Multiply(m_Label->GetLocalMatrix());
    graphics.PushMatrix(matrix);
    const float x = m_SelStartX - m_Label->GetAnchorX();
    const float y = m_TopOffset - m_Label->GetAnchorY();
    const float width = m_SelEndX - m_SelStartX;
    // Both offsets come off the height, as the top one has already moved y down: a text height of
    // 20 with offsets 3 and 2 gives 15.
    const float height = m_Label->GetTextHeight() - (m_BottomOffset + m_TopOffset);
    graphics.SetColorValue(m_SelBorderColor);
    // The border is a filled rectangle one unit larger on each side, with the selection drawn over
    // it; x 10 and width 30 give a border from 9 to 41.
    graphics.FillRect(RectF(x - 1.0f, y - 1.0f, width + 2.0f, height + 2.0f));
    graphics.SetColorValue(m_SelColor);
    graphics.FillRect(RectF(x, y, width, height));
    graphics.PopMatrix();
}

void LabelInput::DoHeldKeyAction()
{
    const bool shift = IsModifierDown(KEY_SHIFT);
    // One step for each call. When several keys are held, left goes before right and right before
    // delete.
    if (m_LeftHeld)
        MoveCaret(m_Caret - 1, shift, true);
    else if (m_RightHeld)
        MoveCaret(m_Caret + 1, shift, true);
    else if (m_DeleteHeld)
        DeleteChars(false);
}

void LabelInput::CopySelection()
{
    WriteClipboard(m_SelStart == m_SelEnd ? m_Text : GetSelectedText());
}

void LabelInput::RunControlCommand(uint32_t character)
{
    switch (character) {
    case 'A':
        m_SelStart = 0;
        m_SelEnd = m_Text.Length();
        NormalizeSelection();
        // The caret must stand on an end of the selection for MoveCaret to extend it from there.
        m_Caret = m_Text.Length();
        UpdateCaretPosition();
        break;
    case 'C':
        CopySelection();
        break;
    case 'V':
        InsertText(ReadClipboard());
        break;
    case 'X':
        // With nothing selected, cutting takes the whole text. The selection has to be made here
        // because InsertText deletes only what is selected.
        if (m_SelStart == m_SelEnd) {
            m_SelStart = 0;
            m_SelEnd = m_Text.Length();
            NormalizeSelection();
        }
        CopySelection();
        InsertText(UTF8String());
        break;
    default:
        break;
    }
}

bool LabelInput::OnKeyDown(const KeyboardMessageData* data)
{
    if (!data)
        return false;
    if (m_Focused) {
        switch (data->GetKeyCode()) {
        case KEY_DELETE:
            m_DeleteHeld = true;
            break;
        case KEY_LEFT:
            m_LeftHeld = true;
            break;
        case KEY_RIGHT:
            m_RightHeld = true;
            break;
        default:
            break;
        }
        if (IsModifierDown(KEY_CONTROL))
            RunControlCommand(static_cast<uint32_t>(data->GetCharacter()));
    }
    // Without focus this does nothing: the held flags are set only in the branch above, and
    // ResetCaret clears them when focus goes.
    DoHeldKeyAction();
    return m_Focused;
}

void LabelInput::LoseFocus()
{
    // Cleared first, because ResetCaret chooses its branch by this flag.
    m_Focused = false;
    ResetCaret();
}

bool LabelInput::OnKeyUp(const KeyboardMessageData* data)
{
    if (!data || !m_Focused)
        return false;
    switch (data->GetKeyCode()) {
    case KEY_BACKSPACE:
        DeleteChars(true);
        return false;
    case KEY_TAB:
        // For Tab, Enter and Escape the field gives up focus before the callback, so a handler
        // already finds the caret reset and the selection empty.
        LoseFocus();
        m_OnTab.InvokeIfSet(this);
        return true;
    case KEY_DELETE:
        m_DeleteHeld = false;
        return true;
    case KEY_LEFT:
        m_LeftHeld = false;
        return true;
    case KEY_RIGHT:
        m_RightHeld = false;
        return true;
    case KEY_ENTER:
        LoseFocus();
        m_OnEnter.InvokeIfSet(this);
        return true;
    case KEY_ESCAPE:
        LoseFocus();
        m_CursorRequest.SetActive(false);
        m_OnEscape.InvokeIfSet(this);
        return true;
    case KEY_END:
        MoveCaret(m_Text.Length(), IsModifierDown(KEY_SHIFT), true);
        return true;
    case KEY_HOME:
        MoveCaret(0, IsModifierDown(KEY_SHIFT), true);
        return true;
    default:
        return false;
    }
}

bool LabelInput::OnChar(const KeyboardMessageData* data)
{
    if (!data || !m_Focused)
        return false;
    InsertChar(static_cast<uint32_t>(data->GetCharacter()));
    // Read after the insertion, since the change callback runs inside it and may have taken the
    // focus away.
    return m_Focused;
}

// Selects the word around the point, together with a following space or tab but not a full stop or
// comma. In "one two, six", index 1 gives 0..4, "one " with its space, and index 5 gives 4..7,
// "two".
void LabelInput::SelectWordAt(float x, float y)
{
    const std::vector<uint32_t> points = CodePoints(m_Text);
    const int32_t length = static_cast<int32_t>(points.size());
    const int32_t index = IndexAtPoint(x, y);
    // A click past the last character gives an index equal to the length, which is no valid
    // element. For an empty text this becomes -1 and the loop is skipped.
    int32_t before = std::min(index, length - 1);
    while (before >= 0 && !IsWordDelimiter(points[static_cast<size_t>(before)]))
        --before;
    m_SelStart = before + 1;
    int32_t after = index;
    while (after < length && !IsWordDelimiter(points[static_cast<size_t>(after)]))
        ++after;
    if (after < length) {
        const uint32_t delimiter = points[static_cast<size_t>(after)];
        m_SelEnd = after + 1 - ((delimiter == '.' || delimiter == ',') ? 1 : 0);
    }
    if (after >= length || m_SelEnd == 0 || m_SelEnd > length)
        m_SelEnd = length;
    // A click on a full stop or comma itself would give an end before the
    // start.
    NormalizeSelection();
    m_Caret = ClampIndex(m_SelEnd);
    UpdateCaretPosition();
    m_DoubleClicked = true;
}

bool LabelInput::OnMouseDown(const MouseMessageData* data)
{
    if (!data)
        return false;
    m_DoubleClicked = false;
    if (IsInside(data->x, data->y)) {
        m_Focused = true;
        ResetCaret();
        if (data->IsDoubleClick()) {
            SelectWordAt(data->x, data->y);
        } else {
            MoveCaret(IndexAtPoint(data->x, data->y), IsModifierDown(KEY_SHIFT), true);
            // Set after MoveCaret, whose collapse clears the flag.
            m_MouseSelecting = true;
        }
    } else {
        LoseFocus();
    }
    m_CursorRequest.SetActive(m_Focused);
    return false;
}

bool LabelInput::OnMouseMove(const MouseMessageData* data)
{
    if (!data)
        return false;
    const bool selecting = m_Focused && m_MouseSelecting;
    if (selecting)
        MoveCaret(IndexAtPoint(data->x, data->y), true, false);
    // During a drag the cursor request stays active even when the pointer leaves the field.
    m_CursorRequest.SetActive(selecting || IsInside(data->x, data->y));
    return false;
}

bool LabelInput::OnMouseUp(const MouseMessageData* data)
{
    if (!data)
        return false;
    if (m_Focused) {
        if (!m_MouseSelecting) {
            if (!IsInside(data->x, data->y))
                LoseFocus();
        } else if (!m_DoubleClicked) {
            MoveCaret(IndexAtPoint(data->x, data->y), true, false);
        }
    }
    m_MouseSelecting = false;
    return false;
}

void LabelInput::CancelInput()
{
    // Gives up only the mouse cursor; focus, caret and selection stay as they are.
    m_CursorRequest.SetActive(false);
}

bool LabelInput::IsModifierDown(int32_t keyCode) const
{
    return IsKeyDown(keyCode);
}

UTF8String LabelInput::ReadClipboard() const
{
    // The local shared pointer keeps the window alive while the raw pointer is in use.
    const boost::shared_ptr<GameWindow> window = AppGameWindow();
    return GetClipboardText(window.get());
}

void LabelInput::WriteClipboard(const UTF8String& text)
{
    SetClipboardText(text);
}

BaseObject* LabelInput::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new LabelInput(node);
}

} // namespace Qor2
