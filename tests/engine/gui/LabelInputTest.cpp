/*
 * Drives an input field with made-up mouse, key and character messages and checks its text, caret,
 * selection, focus and callbacks. TestField replaces the keyboard state and the clipboard with
 * plain members, so a test neither depends on nor changes those of the machine. The fixture builds
 * one field at a time, gives its label a font with characters 10 pixels wide, and its helpers send
 * messages to that field. Characters arrive through OnChar, commands and caret keys through
 * OnKeyDown and OnKeyUp, and a field takes them only while it has the focus. Tests therefore start
 * from MakeFocused, or from Make when the focus itself is in question.
 */
#include "tests/engine/gui/ButtonTestSupport.h"
#include "tests/engine/gui/LabelTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/KeyCodes.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Label.h"
#include "engine/gui/LabelInput.h"
#include "engine/scene/ModifierBlink.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using GuiTesting::Key;
using Qor2::LabelInput;
using Qor2::SmartPtr;

// A field whose keyboard state and clipboard the test holds.
class TestField : public LabelInput {
public:
    using LabelInput::LabelInput;

    // The keys that count as held when the field asks for a modifier. Sending a key message does
    // not change this set; a test fills and clears it itself.
    std::set<int32_t> heldKeys;
    std::string clipboard;

protected:
    bool IsModifierDown(int32_t keyCode) const override { return heldKeys.count(keyCode) > 0; }
    Qor2::UTF8String ReadClipboard() const override { return clipboard; }
    void WriteClipboard(const Qor2::UTF8String& text) override { clipboard = text.GetString(); }
};

// A callback that adds one to the counter passed as its target, which must outlive the field's use
// of it.
int32_t CountCall(void* target, void*)
{
    ++*static_cast<int32_t*>(target);
    return 0;
}

// The field sits at (100, 50); its label at the field's origin shows the grid
// font, 10 pixels a character, so character i spans x 100 + 10i to 110 + 10i.
class LabelInputFixture : public GuiTesting::NodeLeakFixture {
protected:
    void SetUp() override
    {
        g_Application = boost::make_shared<Qor2::Application>("properties/application.xml");
        g_Application->CreateObjectFactory();
    }
    void TearDown() override
    {
        // The field goes first, while the application it was made under still exists.
        m_Field = nullptr;
        g_Application.reset();
    }

    // Builds a new field and puts it in m_Field in place of the last one, so a reference from an
    // earlier call must not be used afterwards.
    TestField& Make(const std::string& text, GuiTesting::Keys keys = {})
    {
        // The position and size go in front of the test's own keys and the text goes last.
        keys.insert(keys.begin(), { { "x", "100" }, { "y", "50" }, { "width", "200" }, { "height", "20" } });
        keys.push_back({ "text", text });
        auto definition = SceneTesting::MakeDefinition("LabelInput", keys);
        definition->AddNode("label", "Label");
        m_Field = new TestField(definition);
        EXPECT_NE(m_Field->GetLabel(), nullptr);
        m_Field->GetLabel()->SetFont(LabelTesting::MakeGridFont());
        m_Field->SetCaretImage(SceneTesting::MakeFramesImage(1, 2, 12));
        // The callback is set after the definition's text has been read, so m_Changes counts only
        // what a test does later.
        m_Field->SetMethod(&m_Changes, CountCall);
        // The mouse helpers use scene coordinates, so the matrices must hold the field's position
        // before a point is tested; the parent is updated before its child.
        m_Field->UpdateMatrices();
        m_Field->GetLabel()->UpdateMatrices();
        return *m_Field;
    }

    TestField& MakeFocused(const std::string& text, GuiTesting::Keys keys = {})
    {
        TestField& field = Make(text, keys);
        field.SetFocused(true);
        // Leaves the caret behind the last character, which is why typing straight after this call
        // appends.
        field.ResetCaret();
        return field;
    }

    // The middle of a character, where neither neighbouring gap is nearer: CharX(2) is 125. Tests
    // add or subtract 4 to choose a side.
    static float CharX(int32_t index) { return 100.0f + 10.0f * static_cast<float>(index) + 5.0f; }

    bool Press(float x, bool doubleClick = false)
    {
        // y = 55 is inside the field, which spans 50 to 70, so x alone decides whether a press
        // hits.
        const Qor2::MouseMessageData data(Qor2::MouseMessageData::LeftButton, x, 55.0f, doubleClick);
        return m_Field->OnMouseDown(&data);
    }
    void Release(float x)
    {
        // No button is held any more once the release is reported.
        const Qor2::MouseMessageData data(0, x, 55.0f, false);
        m_Field->OnMouseUp(&data);
    }
    void Move(float x)
    {
        const Qor2::MouseMessageData data(Qor2::MouseMessageData::LeftButton, x, 55.0f, false);
        m_Field->OnMouseMove(&data);
    }
    bool KeyDown(int32_t keyCode, int32_t character = 0)
    {
        // Key takes the character before the key code, the reverse of this helper's order.
        const auto data = Key(character, keyCode);
        return m_Field->OnKeyDown(&data);
    }
    bool KeyUp(int32_t keyCode)
    {
        const auto data = Key(0, keyCode);
        return m_Field->OnKeyUp(&data);
    }
    void Type(const std::string& text)
    {
        for (char c : text) {
            // The cast keeps bytes above 127 from turning into negative characters.
            const auto data = Key(static_cast<unsigned char>(c));
            m_Field->OnChar(&data);
        }
    }
    void Control(char letter)
    {
        m_Field->heldKeys.insert(Qor2::KEY_CONTROL);
        // The command letter travels as the character, with no key code; the modifier is held just
        // for this one message.
        KeyDown(Qor2::KEY_NONE, letter);
        m_Field->heldKeys.erase(Qor2::KEY_CONTROL);
    }
    std::string Text() const { return m_Field->GetText().GetString(); }
    std::string Selected() const { return m_Field->GetSelectedText().GetString(); }

    SmartPtr<TestField> m_Field;
    // Not reset by Make, so it adds up over all fields made in one test.
    int32_t m_Changes = 0;
};

TEST_F(LabelInputFixture, DefinitionKeysAreRead)
{
    TestField& field = Make("Norla",
        { { "maxlength", "0x10" }, { "maxwidth", "120" }, { "selcolor", "#00FF00" }, { "selalpha", "0.25" },
            { "selbordercolor", "0x0000FF" } });
    // Numbers may be written in hexadecimal: 0x10 is 16.
    EXPECT_EQ(field.GetMaxLength(), 16);
    EXPECT_EQ(field.GetMaxWidth(), 120);
    EXPECT_EQ(field.GetLabel()->GetText().GetString(), "Norla");
    EXPECT_EQ(field.GetLabel()->GetParent(), &field);
    EXPECT_FLOAT_EQ(field.GetSelColor().green, 1.0f);
    EXPECT_FLOAT_EQ(field.GetSelColor().red, 0.0f);
    EXPECT_FLOAT_EQ(field.GetSelColor().alpha, 0.25f);
    EXPECT_FLOAT_EQ(field.GetSelBorderColor().blue, 1.0f);
    // No alpha was given for the border, and a colour without one is opaque.
    EXPECT_FLOAT_EQ(field.GetSelBorderColor().alpha, 1.0f);
}

TEST_F(LabelInputFixture, TypingStopsAtTheCharacterLimit)
{
    MakeFocused("abcdefg", { { "maxlength", "8" } });
    // Seven characters leave room for one: "h" is taken and "i" refused, and the refused character
    // reports no change.
    Type("hi");
    EXPECT_EQ(Text(), "abcdefgh");
    EXPECT_EQ(m_Changes, 1);
}

TEST_F(LabelInputFixture, TooLongPasteIsRefusedWhole)
{
    TestField& field = MakeFocused("abcdef", { { "maxlength", "8" } });
    // 6 + 3 = 9 characters exceed the limit of 8, and nothing is pasted, not even the part that
    // would fit. Two characters reach exactly 8 and are accepted.
    field.clipboard = "xyz";
    Control('V');
    EXPECT_EQ(Text(), "abcdef");
    EXPECT_EQ(field.GetCaret(), 6);
    field.clipboard = "xy";
    Control('V');
    EXPECT_EQ(Text(), "abcdefxy");
}

TEST_F(LabelInputFixture, PixelLimitRefusesWhatWouldNotFit)
{
    // Four characters take 40 pixels. "e" fills the limit of 50 exactly and is allowed; "f" would
    // need 60.
    MakeFocused("abcd", { { "maxwidth", "50" } });
    Type("ef");
    EXPECT_EQ(Text(), "abcde");
}

TEST_F(LabelInputFixture, CharactersTheFontCannotShowAreFiltered)
{
    TestField& field = MakeFocused("ab");
    Type("?c");
    EXPECT_EQ(Text(), "abc");
    // Unlike a paste that is too long, one with an unknown character is not refused: the character
    // is dropped and the rest goes in, so the caret moves by 2.
    field.clipboard = "d?e";
    Control('V');
    EXPECT_EQ(Text(), "abcde");
    EXPECT_EQ(field.GetCaret(), 5);
}

TEST_F(LabelInputFixture, AllowedCharactersNarrowTheInput)
{
    TestField& field = MakeFocused("");
    field.SetAllowedChars("0123456789");
    Type("a1b2");
    EXPECT_EQ(Text(), "12");
}

TEST_F(LabelInputFixture, TypingReplacesTheSelection)
{
    TestField& field = MakeFocused("one two");
    // Selects "two", from 4 to 7. The typed character takes its place at 4 and the caret ends
    // behind it, at 5.
    field.MoveCaret(4, false, true);
    field.MoveCaret(7, true, false);
    Type("x");
    EXPECT_EQ(Text(), "one x");
    EXPECT_EQ(field.GetCaret(), 5);
    EXPECT_EQ(field.GetSelStart(), field.GetSelEnd());
}

TEST_F(LabelInputFixture, ShiftArrowsGrowAndShrinkTheSelection)
{
    TestField& field = MakeFocused("abcdef");
    field.MoveCaret(2, false, true);
    field.heldKeys.insert(Qor2::KEY_SHIFT);
    // A key-down and its key-up together move the caret one step, not two.
    KeyDown(Qor2::KEY_RIGHT);
    KeyUp(Qor2::KEY_RIGHT);
    EXPECT_EQ(field.GetSelStart(), 2);
    EXPECT_EQ(field.GetSelEnd(), 3);
    EXPECT_FLOAT_EQ(field.GetSelStartX(), 20.0f);
    EXPECT_FLOAT_EQ(field.GetSelEndX(), 30.0f);
    KeyDown(Qor2::KEY_LEFT);
    KeyUp(Qor2::KEY_LEFT);
    EXPECT_EQ(field.GetSelStart(), field.GetSelEnd());
    EXPECT_EQ(field.GetCaret(), 2);
    // Two key-downs and one key-up make two steps, from 2 to 0.
    KeyDown(Qor2::KEY_LEFT);
    KeyDown(Qor2::KEY_LEFT);
    KeyUp(Qor2::KEY_LEFT);
    EXPECT_EQ(Selected(), "ab");
    // The fixed end of the selection stays at 2, so moving the caret from 0 to 6 swaps "ab" for
    // "cdef".
    KeyUp(Qor2::KEY_END);
    EXPECT_EQ(Selected(), "cdef");
    field.heldKeys.clear();
    // Without shift the caret moves and the selection is dropped.
    KeyUp(Qor2::KEY_HOME);
    EXPECT_EQ(field.GetCaret(), 0);
    EXPECT_EQ(Selected(), "");
}

TEST_F(LabelInputFixture, BackspaceActsOnReleaseAndDeleteRepeatsWhileHeld)
{
    TestField& field = MakeFocused("abcdef");
    field.MoveCaret(3, false, true);
    // Backspace needs no key-down before it. It reports false although it changed the text, while
    // the delete key below reports true.
    EXPECT_FALSE(KeyUp(Qor2::KEY_BACKSPACE));
    EXPECT_EQ(Text(), "abdef");
    EXPECT_EQ(field.GetCaret(), 2);
    // The system repeats the key-down while the key is held.
    KeyDown(Qor2::KEY_DELETE);
    // Two key-downs and a key-up remove two characters: with the caret at 2, "abdef" loses "d" and
    // "e".
    KeyDown(Qor2::KEY_DELETE);
    EXPECT_TRUE(KeyUp(Qor2::KEY_DELETE));
    EXPECT_EQ(Text(), "abf");
    // Another key going down after the release must not carry on deleting.
    KeyDown(Qor2::KEY_SHIFT);
    EXPECT_EQ(Text(), "abf") << "released keys repeat nothing";
    field.MoveCaret(0, false, true);
    KeyUp(Qor2::KEY_BACKSPACE);
    EXPECT_EQ(Text(), "abf") << "nothing before the start";
}

TEST_F(LabelInputFixture, ControlCommandsUseTheClipboard)
{
    TestField& field = MakeFocused("norla");
    Control('C');
    EXPECT_EQ(field.clipboard, "norla") << "copy without a selection takes everything";
    // Places the caret at 1 and extends to 3, which selects "or".
    field.MoveCaret(1, false, true);
    field.MoveCaret(3, true, false);
    Control('C');
    EXPECT_EQ(field.clipboard, "or");
    Control('X');
    EXPECT_EQ(Text(), "nla");
    // The caret goes to where the removed selection began.
    EXPECT_EQ(field.GetCaret(), 1);
    Control('X');
    EXPECT_EQ(field.clipboard, "nla") << "cut without a selection takes everything";
    EXPECT_EQ(Text(), "");
    // Passing true moves the caret to the end of the new text.
    field.SetText("quilt", true);
    Control('A');
    EXPECT_EQ(Selected(), "quilt");
    EXPECT_EQ(field.GetCaret(), 5);
    field.clipboard = "pie";
    Control('V');
    EXPECT_EQ(Text(), "pie");
}

TEST_F(LabelInputFixture, EnterEscapeAndTabEndTheFocusAndReport)
{
    // The key to send and the accessor of the callback it should reach, so one loop covers all
    // three keys.
    struct Case {
        int32_t key;
        Qor2::iGuiMethod& (LabelInput::*handler)();
    };
    for (const Case& c : { Case { Qor2::KEY_ENTER, &LabelInput::GetOnEnter },
             Case { Qor2::KEY_ESCAPE, &LabelInput::GetOnEscape }, Case { Qor2::KEY_TAB, &LabelInput::GetOnTab } }) {
        TestField& field = MakeFocused("abc");
        int32_t calls = 0;
        (field.*c.handler)().SetMethod(&calls, CountCall);
        // Moves the caret off the end, so that the 3 expected below shows that losing the focus
        // puts it back there.
        field.MoveCaret(1, false, true);
        EXPECT_TRUE(KeyUp(c.key)) << c.key;
        EXPECT_FALSE(field.IsFocused()) << c.key;
        EXPECT_EQ(calls, 1) << c.key;
        EXPECT_EQ(field.GetCaret(), 3) << c.key;
        EXPECT_FALSE(field.GetCaretSprite()->IsVisible()) << c.key;
        EXPECT_FALSE(KeyUp(c.key)) << "an unfocused field ignores keys";
        EXPECT_EQ(calls, 1) << c.key;
    }
}

TEST_F(LabelInputFixture, UnfocusedFieldTakesNoKeys)
{
    // The field is made without the focus, and none of the messages below may reach its text.
    TestField& field = Make("abc");
    EXPECT_FALSE(KeyDown(Qor2::KEY_DELETE));
    Type("d");
    EXPECT_FALSE(KeyUp(Qor2::KEY_BACKSPACE));
    EXPECT_EQ(Text(), "abc");
    EXPECT_FALSE(field.GetCaretSprite()->IsVisible());
}

TEST_F(LabelInputFixture, PressFocusesAndPlacesTheCaretWithoutConsuming)
{
    TestField& field = Make("abcdef");
    // x = 121 lies in character 2, just past the gap at 120, so the caret lands at 2. The press is
    // reported as not consumed although the field acted on it.
    EXPECT_FALSE(Press(CharX(2) - 4.0f));
    EXPECT_TRUE(field.IsFocused());
    EXPECT_TRUE(field.GetCaretSprite()->IsVisible());
    EXPECT_EQ(field.GetCaret(), 2);
    EXPECT_TRUE(field.GetCursorRequest().IsActive());
    // x = 149 is nearest to the gap at 150, index 5, so dragging there selects characters 2 to 4.
    Move(CharX(4) + 4.0f);
    Release(CharX(4) + 4.0f);
    EXPECT_EQ(Selected(), "cde");
    // The field ends at x = 300, so this press is outside: it takes the focus and the cursor
    // request away and sends the caret to the end.
    EXPECT_FALSE(Press(400.0f));
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(field.GetCursorRequest().IsActive());
    EXPECT_EQ(field.GetCaret(), 6);
}

TEST_F(LabelInputFixture, CaretFollowsTheIndex)
{
    TestField& field = MakeFocused("abcdef", { { "cursorx", "-1" }, { "cursory", "2" } });
    // Index 3 is 30 pixels into the label, and cursorx shifts the picture by -1 to 29.
    field.MoveCaret(3, false, true);
    EXPECT_FLOAT_EQ(field.GetCaretSprite()->GetX(), 29.0f);
    EXPECT_FLOAT_EQ(field.GetCaretSprite()->GetY(), 2.0f);
}

TEST_F(LabelInputFixture, IndexAtPointPicksTheNearestGap)
{
    TestField& field = Make("abc");
    // The gaps are at 100, 110, 120 and 130. 124 is nearer to 120 and 126 to 130; points beyond
    // either end give the first or the last index.
    const std::vector<std::pair<float, int32_t>> cases
        = { { 90.0f, 0 }, { 103.0f, 0 }, { 106.0f, 1 }, { 124.0f, 2 }, { 126.0f, 3 }, { 200.0f, 3 } };
    for (const auto& c : cases)
        EXPECT_EQ(field.IndexAtPoint(c.first, 55.0f), c.second) << "x " << c.first;
}

TEST_F(LabelInputFixture, DoubleClickSelectsAWord)
{
    struct Case {
        int32_t clickedChar;
        std::string word;
    };
    // "one two.three": a space is taken with its word, a full stop is not.
    for (const Case& c : { Case { 5, "two" }, Case { 1, "one " }, Case { 10, "three" } }) {
        TestField& field = Make("one two.three");
        Press(CharX(c.clickedChar));
        Release(CharX(c.clickedChar));
        Press(CharX(c.clickedChar), true);
        // Dragging with the button still down after a double click must leave the selected word as
        // it is.
        Move(CharX(0));
        Release(CharX(0));
        EXPECT_EQ(Selected(), c.word) << "clicked " << c.clickedChar;
        EXPECT_EQ(field.GetCaret(), field.GetSelEnd());
    }
}

TEST_F(LabelInputFixture, DoubleClickOnAFullStopGivesAnOrderedSelection)
{
    TestField& field = Make("one.two");
    // x = 131 is at the left edge of the full stop, between two words. What gets selected is left
    // open; only the order of its two ends is fixed, in characters and in pixels.
    Press(CharX(3) - 4.0f, true);
    EXPECT_LE(field.GetSelStart(), field.GetSelEnd());
    EXPECT_LE(field.GetSelStartX(), field.GetSelEndX());
}

TEST_F(LabelInputFixture, SetTextFiltersReportsChangesAndMovesTheCaret)
{
    TestField& field = MakeFocused("abc");
    field.MoveCaret(1, false, true);
    // Passing false leaves the caret at 1. The "?" is filtered out before the text is stored, and
    // the whole call counts as one change.
    field.SetText("ab?cd", false);
    EXPECT_EQ(Text(), "abcd");
    EXPECT_EQ(field.GetLabel()->GetText().GetString(), "abcd");
    EXPECT_EQ(field.GetCaret(), 1);
    EXPECT_EQ(m_Changes, 1);
    field.SetText("abcd", true);
    EXPECT_EQ(m_Changes, 1) << "the same text is no change";
    EXPECT_EQ(field.GetCaret(), 4);
}

TEST_F(LabelInputFixture, SetTextCutsToThePixelLimit)
{
    TestField& field = Make("ab", { { "maxwidth", "30" } });
    // Here the text is cut, not refused as a paste would be: 30 pixels hold three characters.
    field.SetText("abcdef", true);
    EXPECT_EQ(Text(), "abc");
}

TEST_F(LabelInputFixture, BlinkTakesTheOnTimeForBothPhases)
{
    TestField& field = Make("ab");
    auto node = SceneTesting::MakeDefinition("LabelInput", { { "durationon", "300" } });
    field.ReadProperties(*node);
    EXPECT_EQ(field.GetBlinkOn(), 300);
    EXPECT_EQ(field.GetBlinkOff(), 300);
    Qor2::ModifierBlink* blink = field.GetCaretBlink();
    ASSERT_NE(blink, nullptr);
    ASSERT_EQ(field.GetCaretSprite()->GetModifiers().size(), 1u);
    // Time is handed in, so 300 runs a phase out without waiting; the alpha is read after a
    // further update of 0.
    blink->Update(0);
    EXPECT_FLOAT_EQ(blink->GetCurrentAlpha(), 1.0f) << "the caret shows first";
    blink->Update(300);
    blink->Update(0);
    EXPECT_FLOAT_EQ(blink->GetCurrentAlpha(), 0.0f);
    blink->Update(300);
    blink->Update(0);
    EXPECT_FLOAT_EQ(blink->GetCurrentAlpha(), 1.0f);

    // The node has no durationon, so the off time keeps the 300 read before.
    node = SceneTesting::MakeDefinition("LabelInput", { { "durationoff", "100" } });
    field.ReadProperties(*node);
    EXPECT_EQ(field.GetBlinkOff(), 300) << "durationoff alone does nothing";
}

TEST_F(LabelInputFixture, CaretImageCanBeReplacedAndRemoved)
{
    TestField& field = Make("ab");
    // Make has already set a caret picture, so a sprite that was added instead of replaced would
    // show up as a third child.
    field.SetCaretImage(SceneTesting::MakeFramesImage(1, 3, 10));
    int32_t children = 0;
    for (Qor2::GameNode* child = field.GetFirstChild(); child; child = child->GetNextSibling())
        ++children;
    EXPECT_EQ(children, 2) << "the label and one caret";
    // A null picture removes the caret sprite and its blink, and leaves the label as the only
    // child.
    field.SetCaretImage(nullptr);
    EXPECT_EQ(field.GetCaretSprite(), nullptr);
    EXPECT_EQ(field.GetCaretBlink(), nullptr);
    EXPECT_EQ(field.GetFirstChild(), field.GetLabel());
    EXPECT_EQ(field.GetFirstChild()->GetNextSibling(), nullptr);
}

TEST_F(LabelInputFixture, FactoryMakesTheField)
{
    // The definition has no label node; the text is still read and returned by the field.
    auto definition = SceneTesting::MakeDefinition("LabelInput", { { "text", "x" } });
    SmartPtr<Qor2::GameNode> node
        = dynamic_cast<Qor2::GameNode*>(g_Application->GetObjectFactory()->Create(definition));
    ASSERT_NE(dynamic_cast<LabelInput*>(node.Get()), nullptr);
    EXPECT_EQ(dynamic_cast<LabelInput*>(node.Get())->GetText().GetString(), "x");
}

} // namespace
