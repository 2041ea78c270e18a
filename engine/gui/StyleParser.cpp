/*
 * Maps tag names to the objects that carry them out. The constructor fills the table once, and
 * ApplyTag searches it in order, handing the matching format the position of the name in that
 * format's own list. That position is all a format learns about which of its names was used, so
 * the order of names here and the index tests in the Apply methods must change together.
 */
#include "engine/gui/StyleParser.h"

#include <boost/make_shared.hpp>

#include <initializer_list>

namespace Qor2 {
namespace {

template <typename Kind> boost::shared_ptr<StyleFormat> MakeFormat(std::initializer_list<const char*> names)
{
    boost::shared_ptr<StyleFormat> format = boost::make_shared<Kind>();
    for (const char* name : names)
        format->AddTagName(name);
    return format;
}

} // namespace

StyleParser::StyleParser()
{
    m_Formats.PushBack(MakeFormat<FormatNewLine>({ "br" }));
    m_Formats.PushBack(MakeFormat<FormatColor>({ "color", "/color" }));
    m_Formats.PushBack(MakeFormat<FormatFont>({ "font", "/font" }));
    m_Formats.PushBack(MakeFormat<FormatImage>({ "image" }));
    m_Formats.PushBack(MakeFormat<FormatWrapStyle>({ "wrapstyle", "/wrapstyle" }));
    m_Formats.PushBack(MakeFormat<FormatAlignV>({ "alignv", "/alignv" }));
    m_Formats.PushBack(MakeFormat<FormatAlignH>({ "alignh", "/alignh" }));
    // Not an opening and closing pair: index 0 sets the stops and index 1 uses them.
    m_Formats.PushBack(MakeFormat<FormatTab>({ "tabs", "tab" }));
    m_Formats.PushBack(MakeFormat<FormatWidth>({ "width" }));
}

bool StyleParser::ApplyTag(const std::string& name, const std::string& value, LabelStyle& label)
{
    for (const boost::shared_ptr<StyleFormat>& format : m_Formats) {
        const QorVector<std::string>& names = format->GetTagNames();
        for (int32_t index = 0; index < names.Size(); ++index) {
            if (names[index] == name) {
                format->Apply(index, value, label);
                // Reports only that the name is known; the format may still have ignored the
                // value.
                return true;
            }
        }
    }
    return false;
}

} // namespace Qor2
