#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/QorVector.h"
#include "engine/gui/StyleFormat.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Qor2 {

// The tag table of styled text: one format per tag kind, in the order names
// are looked up. A styled label makes one for each layout.
class StyleParser : public BaseObject {
public:
    StyleParser();

    // Applies the first kind with a name equal to the tag name (exactly,
    // case included); false when no kind has it, and the tag is ignored.
    bool ApplyTag(const std::string& name, const std::string& value, LabelStyle& label);

private:
    QorVector<boost::shared_ptr<StyleFormat>> m_Formats;
};

} // namespace Qor2
