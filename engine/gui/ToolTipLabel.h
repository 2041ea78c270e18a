#pragma once
#include "engine/graphics/Color.h"
#include "engine/gui/Label.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Qor2 {

// A label on a filled box with a one-pixel border and padding around the
// text. Its text comes through the sprite's tool-tip operation; with a
// maximum width it wraps there and then narrows to its longest line. The box
// follows the label's position only, not its anchor, scale or rotation. The
// object factory's type "ToolTipLabel".
class ToolTipLabel : public Label {
public:
    // The label's keys, then the tool tip's (ReadProperties).
    explicit ToolTipLabel(const boost::shared_ptr<PropertyNode>& node);

    void SetToolTip(const std::string& text) override;
    void Render(Graphics& graphics) override;

    // "backgroundcolor", "bordercolor", "padding" and "maxwidth"; a box
    // width and a maximum width turn word wrap on.
    void ReadProperties(const PropertyNode& node);

    const Color& GetBackgroundColor() const { return m_BackgroundColor; }
    const Color& GetBorderColor() const { return m_BorderColor; }
    float GetPadding() const { return m_Padding; }
    float GetMaxWidth() const { return m_MaxWidth; }

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    // Pale yellow, 255, 255, 225 in bytes.
    Color m_BackgroundColor { 1.0f, 1.0f, 1.0f, 225.0f / 255.0f };
    Color m_BorderColor { 1.0f, 0.0f, 0.0f, 0.0f };
    float m_Padding = 3.0f;
    float m_MaxWidth = 0.0f;
};

} // namespace Qor2
