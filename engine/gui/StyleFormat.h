#pragma once
#include "engine/core/QorVector.h"

#include <cstdint>
#include <string>

namespace Qor2 {

class LabelStyle;

// One kind of styled-text tag. The position of a name in the list is the
// index Apply receives: for the kinds with an opening and a closing name, 0
// opens and 1 closes. Kinds keep no state; everything lives in the label.
class StyleFormat {
public:
    virtual ~StyleFormat() = default;
    virtual void Apply(int32_t nameIndex, const std::string& value, LabelStyle& label) = 0;

    void AddTagName(const std::string& name) { m_TagNames.PushBack(name); }
    const QorVector<std::string>& GetTagNames() const { return m_TagNames; }

private:
    QorVector<std::string> m_TagNames;
};

// "br": ends the current line.
class FormatNewLine : public StyleFormat {
public:
    void Apply(int32_t nameIndex, const std::string& value, LabelStyle& label) override;
};

// "color" pushes a colour and font layer, "/color" pops it.
class FormatColor : public StyleFormat {
public:
    void Apply(int32_t nameIndex, const std::string& value, LabelStyle& label) override;
};

// "font" makes a font resource (name "," section) current, "/font" restores
// the one before.
class FormatFont : public StyleFormat {
public:
    void Apply(int32_t nameIndex, const std::string& value, LabelStyle& label) override;
};

// "image": a picture (name "," section "," placement "," mode) at the cursor.
class FormatImage : public StyleFormat {
public:
    void Apply(int32_t nameIndex, const std::string& value, LabelStyle& label) override;
};

// "wrapstyle" and "/wrapstyle".
class FormatWrapStyle : public StyleFormat {
public:
    void Apply(int32_t nameIndex, const std::string& value, LabelStyle& label) override;
};

// "alignv" and "/alignv".
class FormatAlignV : public StyleFormat {
public:
    void Apply(int32_t nameIndex, const std::string& value, LabelStyle& label) override;
};

// "alignh" and "/alignh".
class FormatAlignH : public StyleFormat {
public:
    void Apply(int32_t nameIndex, const std::string& value, LabelStyle& label) override;
};

// "tabs" sets the tab stops, "tab" moves the cursor to one.
class FormatTab : public StyleFormat {
public:
    void Apply(int32_t nameIndex, const std::string& value, LabelStyle& label) override;
};

// "width": the label's width in pixels.
class FormatWidth : public StyleFormat {
public:
    void Apply(int32_t nameIndex, const std::string& value, LabelStyle& label) override;
};

} // namespace Qor2
