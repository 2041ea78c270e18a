/*
 * Keeps the button's state as a set of bits and derives the shown frame and the hand-cursor
 * request from them. SetEnabled and the input handlers change bits through SetStateFlag, which
 * calls the virtual UpdateState when the value really changes; UpdateState then adjusts the cursor
 * request and picks a frame limited to the picture. Sound names and their section share one map,
 * so a section must be stored before a name is handed out. Click passes this button as the sender
 * to the stored handler.
 */
#include "engine/gui/Button.h"

#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/UTF8String.h"
#include "engine/graphics/Image.h"

#include <vector>

namespace Qor2 {

Button::Button(const boost::shared_ptr<PropertyNode>& node)
    : Sprite(node)
    , iHitMask(node)
    , m_CursorRequest(kCursorId)
{
    SetUp();
    // Virtual calls made from here, such as SetEnabled and the UpdateState behind it, still reach
    // Button's own versions. A derived class has to refresh its own part in its own constructor.
    if (node)
        ReadProperties(*node);
}

Button::Button(float x, float y, void* target, iGuiMethod::Function function, const boost::shared_ptr<Image>& image)
    : Sprite(x, y, image)
    , iGuiMethod(target, function)
    , m_CursorRequest(kCursorId)
{
    SetUp();
}

Button::~Button()
{
    // No state change follows destruction, so a request still standing must be withdrawn here.
    if (m_CursorRequest.IsActive()) {
        m_CursorRequest.RemoveRequest();
        m_CursorRequest.SetActiveFlag(false);
    }
}

void Button::SetUp()
{
    m_CursorRequest.SetOwner(this);
    SetUpScriptClass();
}

void Button::ReadProperties(const PropertyNode& node)
{
    if (node.HasProperty("enabled"))
        SetEnabled(node.GetPropertyBool("enabled"));
    if (node.HasProperty("clicksound"))
        SetSound("click", node.GetPropertyString("clicksound"));
    if (node.HasProperty("oversound"))
        SetSound("over", node.GetPropertyString("oversound"));
    if (node.HasProperty("disabledsound"))
        SetSound("disabled", node.GetPropertyString("disabledsound"));
    if (node.HasProperty("soundsection"))
        SetSoundSection(node.GetPropertyString("soundsection"));
    if (node.HasProperty("firekey"))
        SetFireKeys(node.GetPropertyString("firekey"));
}

void Button::SetFireKeys(const std::string& text)
{
    std::string compact = text;
    // Spaces go before the split, so "a, b" becomes "a,b" and yields the two keys a and b.
    ReplaceAll(" ", compact, "");
    std::vector<std::string> pieces;
    SplitString(compact, pieces, ",");
    m_FireKeys.Clear();
    for (const std::string& piece : pieces) {
        const UTF8String utf8(piece);
        const uint32_t first = utf8.CodePointAt(0);
        // A piece starting with "#" is handed over whole as a number. Otherwise just its first
        // code point counts: "A" adds 65, and "Ab" adds 65 too.
        if (first == '#')
            AddFireKey(StringToInt(piece));
        else
            AddFireKey(static_cast<int32_t>(first));
    }
}

void Button::AddFireKey(int32_t character)
{
    m_FireKeys.PushBack(KeyStroke(character));
}

const KeyStroke* Button::FindFireKey(const KeyStroke& stroke) const
{
    for (const KeyStroke& key : m_FireKeys) {
        // An unreadable entry leaves a key without text that nothing may fire.
        if (key.HasText() && key.Matches(stroke))
            return &key;
    }
    return nullptr;
}

void Button::SetSound(const std::string& key, const std::string& name)
{
    if (name.empty())
        m_Sounds.erase(key);
    else
        m_Sounds[key] = name;
}

void Button::SetSoundSection(const std::string& section)
{
    SetSound("section", section);
}

std::string Button::GetSoundName(const std::string& key) const
{
    const auto sound = m_Sounds.find(key);
    if (sound == m_Sounds.end() || m_Sounds.count("section") == 0)
        return std::string();
    return sound->second;
}

void Button::SetEnabled(bool enabled)
{
    SetStateFlag(StateDisabled, !enabled);
}

void Button::SetStateFlag(int32_t bit, bool on)
{
    // Example: state 1 with bit 2 switched on gives 3, and switching bit 1 off again leaves 2.
    const int32_t state = on ? (m_State | bit) : (m_State & ~bit);
    if (state == m_State)
        return;
    m_State = state;
    UpdateState();
}

bool Button::HasEnoughFrames(int32_t count) const
{
    return count >= 3;
}

int32_t Button::FrameForState(int32_t state)
{
    // Disabled wins over the other bits, so state 5 gives frame 3. Pressed with the pointer inside
    // (3) gives 2, while pressed alone (2) or over alone (1) gives 1.
    if (state & StateDisabled)
        return 3;
    const bool over = (state & StateOver) != 0;
    if (state & StatePressed)
        return over ? 2 : 1;
    return over ? 1 : 0;
}

int32_t Button::LimitFrame(int32_t frame) const
{
    const boost::shared_ptr<Image> image = GetResourceImage();
    // A picture with three frames shows frame 2 for the disabled state, since frame 3 does not
    // exist in it.
    if (image && frame >= image->GetFrameCount())
        return image->GetFrameCount() - 1;
    return frame;
}

void Button::UpdateCursorRequest()
{
    // The pressed bit counts as well, so the hand stays while a held press is dragged off the
    // button. Comparing with the active flag keeps each added request paired with one removal.
    const bool wanted = IsEnabled() && (HasState(StateOver) || HasState(StatePressed));
    if (wanted == m_CursorRequest.IsActive())
        return;
    m_CursorRequest.SetActiveFlag(wanted);
    if (wanted)
        m_CursorRequest.AddRequest();
    else
        m_CursorRequest.RemoveRequest();
}

void Button::UpdateState()
{
    UpdateCursorRequest();
    SetCurrentFrame(LimitFrame(FrameForState(m_State)));
}

void Button::SetResourceImage(const boost::shared_ptr<Image>& image)
{
    if (image == GetResourceImage())
        return;
    Sprite::SetResourceImage(image);
    // The new picture may have another number of frames, so the frame is chosen and limited again
    // although the state is unchanged.
    UpdateState();
}

bool Button::IsInside(float x, float y) const
{
    // The shape is tested in screen coordinates, but the mask needs the point converted to the
    // button's local ones.
    if (!Sprite::IsInside(x, y))
        return false;
    // The holder derives and caches its mask on the first test; that is the
    // only thing the test changes.
    Button* self = const_cast<Button*>(this);
    return self->HitTest(ScreenToLocal(x, y)) != MISS;
}

void Button::Click()
{
    InvokeIfSet(this);
}

BaseObject* Button::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new Button(node);
}

} // namespace Qor2
