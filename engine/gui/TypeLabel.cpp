#include "engine/gui/TypeLabel.h"

#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"

#include <algorithm>
#include <limits>

namespace Qor2 {
namespace {

// Integer halving after truncating the float, as the line block is placed.
float HalfDown(float value)
{
    return static_cast<float>(static_cast<int32_t>(value) / 2);
}

} // namespace

TypeLabel::TypeLabel(const boost::shared_ptr<PropertyNode>& node)
    : Label(node)
{
    if (node) {
        if (node->HasProperty("delay"))
            m_Delay = StringToInt(node->GetPropertyString("delay"));
        if (node->HasProperty("time"))
            m_Time = StringToInt(node->GetPropertyString("time"));
    }
    // The label's constructor laid the text out as plain text; it is typed
    // like any other.
    if (!GetText().IsEmpty())
        SetText(GetText());
}

TypeLabel::~TypeLabel()
{
    ClearLineLabels();
}

void TypeLabel::ClearLineLabels()
{
    for (const SmartPtr<Label>& line : m_LineLabels)
        line->SetObsolete(true);
    m_LineLabels.Clear();
}

void TypeLabel::SetText(const UTF8String& text)
{
    ClearLineLabels();
    Label::SetText(text);
    const FontLineList& laidOut = GetLines();
    const int32_t lineCount = laidOut.lines.Size();
    const float blockHeight = static_cast<float>(lineCount) * GetLineHeight();
    for (const FontLine& line : laidOut.lines) {
        SmartPtr<Label> child = new Label(0.0f, 0.0f, 0.0f, 0.0f, LABEL_WRAP_AUTOWIDTH, GetFont());
        child->SetText(line.text);
        child->SetColorRGB(GetColor());
        const float width = child->GetWidth();
        const float height = child->GetHeight();
        child->SetPosition(line.position.x - HalfDown(width), line.position.y - HalfDown(blockHeight));
        // Hidden until the reveal reaches it.
        child->SetClipRect(child->GetX(), child->GetY(), 0.0f, height);
        SetParent(child.Get(), this);
        m_LineLabels.PushBack(child);
    }
    // The lines show the text; this label itself shows nothing.
    Label::SetText(UTF8String());
    m_Elapsed = 0;
    m_Finished = false;
}

void TypeLabel::Update(int32_t elapsedMs)
{
    Label::Update(elapsedMs);
    if (m_Finished)
        return;
    m_Elapsed += elapsedMs;
    for (int32_t k = 0; k < m_LineLabels.Size(); ++k) {
        Label& line = *m_LineLabels[k];
        const float started = static_cast<float>(m_Elapsed - m_Delay * k);
        // Without a positive time a line appears whole as soon as it starts.
        const float shown = m_Time > 0 ? started * line.GetWidth() / static_cast<float>(m_Time)
                                       : (started >= 0.0f ? std::numeric_limits<float>::max() : 0.0f);
        if (shown > 0.0f)
            line.SetClipRect(line.GetX(), line.GetY(), std::min(shown, 1.0e6f), line.GetHeight());
    }
    if ((m_LineLabels.Size() + 1) * m_Delay < m_Elapsed)
        m_Finished = true;
}

BaseObject* TypeLabel::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return new TypeLabel(node);
}

} // namespace Qor2
