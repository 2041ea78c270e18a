/*
 * Carries out the tags of styled text by changing the label's StyleState and, for some tags, its
 * size or current line. For kinds with an opening and a closing name, Apply opens at name index 0
 * and closes at 1, so each opening pushes even when its value is unreadable, and a closing with
 * nothing open is ignored. Effects follow the order of the text: "tab" sees only stops set by an
 * earlier "tabs", and an image is placed by the label width in force when its tag is met.
 */
#include "engine/gui/StyleFormat.h"

#include "engine/core/Application.h"
#include "engine/gui/LabelStyle.h"
#include "engine/gui/StyleMarkup.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"

#include <boost/pointer_cast.hpp>

#include <initializer_list>

namespace Qor2 {
namespace {

// A value outside the words still pushes, so the closing tag restores what
// was in force before.
void PushChoice(
    QorVector<int32_t>& stack, int32_t& current, const std::string& value, std::initializer_list<const char*> words)
{
    stack.PushBack(current);
    // The position of the matching word becomes the stored number, so the callers' lists must keep
    // the numbering given in StyleState: "baseline", third in the vertical list, is 2.
    int32_t choice = 0;
    for (const char* word : words) {
        if (value == word) {
            current = choice;
            return;
        }
        ++choice;
    }
}

// With an empty stack the current value stays, so a stray closing tag does no harm to the choice
// in force.
void PopChoice(QorVector<int32_t>& stack, int32_t& current)
{
    if (stack.IsEmpty())
        return;
    current = stack.Back();
    stack.PopBack();
}

// Splits at the first commas into at most count fields; the last keeps the rest.
QorVector<std::string> SplitFields(const std::string& value, int32_t count)
{
    QorVector<std::string> fields;
    size_t start = 0;
    // Stops one short of count, leaving the rest for the last field: "a,b,c" with a count of 2
    // gives "a" and "b,c".
    while (fields.Size() + 1 < count) {
        const size_t comma = value.find(',', start);
        if (comma == std::string::npos)
            break;
        fields.PushBack(value.substr(start, comma - start));
        start = comma + 1;
    }
    fields.PushBack(value.substr(start));
    // Missing fields become empty strings, so callers may index up to count - 1 without checking
    // the size.
    while (fields.Size() < count)
        fields.PushBack(std::string());
    return fields;
}

} // namespace

// The value is ignored, so "br=5" acts as "br".
void FormatNewLine::Apply(int32_t, const std::string&, LabelStyle& label)
{
    label.FinishLine();
}

void FormatColor::Apply(int32_t nameIndex, const std::string& value, LabelStyle& label)
{
    StyleState& state = label.GetStyleState();
    if (nameIndex == 1) {
        // There is no separate current colour to restore: popping uncovers the colour of the
        // enclosing tag, or leaves none.
        if (!state.colors.IsEmpty())
            state.colors.PopBack();
        return;
    }
    StyleColor color;
    ReadStyleColor(value, color.color, color.layer);
    state.colors.PushBack(color);
}

void FormatFont::Apply(int32_t nameIndex, const std::string& value, LabelStyle& label)
{
    StyleState& state = label.GetStyleState();
    if (nameIndex == 1) {
        if (!state.fonts.IsEmpty()) {
            state.font = state.fonts.Back();
            state.fonts.PopBack();
        }
        return;
    }
    // Without a ",", the whole value names the font in the default section.
    const QorVector<std::string> fields = SplitFields(value, 2);
    // The current font is saved even when it is null, which keeps opening and closing tags paired.
    state.fonts.PushBack(state.font);
    // Cleared before the lookup, so without a resource manager the font is null and not the outer
    // one. A resource that is not a Font gives null as well, through the cast. Either way the
    // closing tag brings the outer font back.
    state.font.reset();
    if (boost::shared_ptr<ResourceManager> resources = AppResourceManager())
        state.font = boost::dynamic_pointer_cast<Font>(resources->GetResourceData(fields[0], fields[1]));
}

void FormatImage::Apply(int32_t, const std::string& value, LabelStyle& label)
{
    StyleState& state = label.GetStyleState();
    const QorVector<std::string> fields = SplitFields(value, 4);
    const std::string& placement = fields[2];
    const std::string& mode = fields[3];
    boost::shared_ptr<Image> image;
    if (boost::shared_ptr<ResourceManager> resources = AppResourceManager())
        image = resources->GetImage(fields[0], fields[1]);
    // The cursor is the default place. An empty or unknown placement keeps this x; the known ones
    // replace it. In a label 200 wide, a picture 50 wide goes to 75 for "center" and 150 for
    // "right".
    SmartPtr<Sprite> picture(new Sprite(state.cursorX, state.cursorY, image));

    const float width = label.GetWidth();
    if (placement == "left")
        picture->SetX(0.0f);
    else if (placement == "center")
        picture->SetX((width - picture->GetWidth()) * 0.5f);
    else if (placement == "right")
        picture->SetX(width - picture->GetWidth());

    // With "none" the picture gets a row of its own: a line already begun is finished first, and
    // the cursor then moves below the picture. With "single" it shares the line, which grows to
    // the picture's height if lower, say from 20 to 32. Other modes change neither the cursor nor
    // the line height.
    if (mode == "none") {
        if (state.cursorX != 0.0f)
            label.FinishLine();
        // Set again because the sprite took its y before FinishLine could move the cursor.
        picture->SetY(state.cursorY);
        state.cursorY += picture->GetHeight();
    } else if (mode == "single") {
        if (state.lineHeight < picture->GetHeight())
            state.lineHeight = picture->GetHeight();
    }
    state.pictures.PushBack(picture);
    if (label.GetHeight() < picture->GetHeight())
        label.SetHeight(picture->GetHeight());
}

void FormatWrapStyle::Apply(int32_t nameIndex, const std::string& value, LabelStyle& label)
{
    StyleState& state = label.GetStyleState();
    if (nameIndex == 1)
        PopChoice(state.wrapStyles, state.wrapStyle);
    else
        PushChoice(state.wrapStyles, state.wrapStyle, value, { "autowidth", "wordwrap", "truncate" });
}

void FormatAlignV::Apply(int32_t nameIndex, const std::string& value, LabelStyle& label)
{
    StyleState& state = label.GetStyleState();
    if (nameIndex == 1)
        PopChoice(state.alignsV, state.alignV);
    else
        PushChoice(state.alignsV, state.alignV, value, { "top", "center", "baseline", "bottom" });
}

void FormatAlignH::Apply(int32_t nameIndex, const std::string& value, LabelStyle& label)
{
    StyleState& state = label.GetStyleState();
    if (nameIndex == 1)
        PopChoice(state.alignsH, state.alignH);
    else
        PushChoice(state.alignsH, state.alignH, value, { "left", "center", "right" });
}

void FormatTab::Apply(int32_t nameIndex, const std::string& value, LabelStyle& label)
{
    StyleState& state = label.GetStyleState();
    if (nameIndex == 0) {
        // A new "tabs" replaces the earlier stops; with an empty value it just removes them.
        state.tabStops.Clear();
        size_t start = 0;
        while (start < value.size()) {
            size_t comma = value.find(',', start);
            // The last piece has no comma and ends at the text's end. For "50,100" the first pass
            // reads 50 and sets start to 3; the second takes 6 as the comma, reads 100 and sets
            // start to 7, which ends the loop.
            if (comma == std::string::npos)
                comma = value.size();
            int32_t stop = 0;
            // Pieces that are no number set no stop.
            if (ReadStyleInteger(value.substr(start, comma - start), stop))
                state.tabStops.PushBack(stop);
            start = comma + 1;
        }
        return;
    }
    if (state.tabStops.IsEmpty())
        return;
    if (value.empty()) {
        // Takes the first stop in written order, not the nearest: with stops 100, 50 and the
        // cursor at 20, it moves to 100. When no stop is at or past the cursor, the cursor stays.
        for (int32_t stop : state.tabStops) {
            if (static_cast<float>(stop) >= state.cursorX) {
                state.cursorX = static_cast<float>(stop);
                return;
            }
        }
        return;
    }
    // Stops are numbered from 1, so "tab=2" with stops 50, 100 moves to 100, even backwards. The
    // range test must precede the indexing; other numbers and unreadable text leave the cursor
    // alone.
    int32_t number = 0;
    if (ReadStyleInteger(value, number) && number >= 1 && number <= state.tabStops.Size())
        state.cursorX = static_cast<float>(state.tabStops[number - 1]);
}

void FormatWidth::Apply(int32_t, const std::string& value, LabelStyle& label)
{
    int32_t width = 0;
    // Only a leading integer is needed, so "200px" sets 200; text without one keeps the width.
    if (ReadStyleInteger(value, width))
        label.SetWidth(static_cast<float>(width));
}

} // namespace Qor2
