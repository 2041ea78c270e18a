#pragma once
#include "engine/graphics/Color.h"
#include "engine/gui/Button.h"

namespace Qor2 {

class Label;

// A button drawn as text: a child label centred on it whose colour follows
// the state, optionally on a white box with a one-pixel black border. The
// button's own picture is never drawn, and the whole shape takes clicks.
class ButtonText : public Button {
public:
    // The button's keys, the colours, "width", "height", "drawbox", then the
    // child node "label". The object factory's type "ButtonText".
    explicit ButtonText(const boost::shared_ptr<PropertyNode>& node);
    ~ButtonText() override;

    // The frame and cursor, then the label's colour.
    void UpdateState() override;
    // The box, or nothing; the label draws itself as a child.
    void Render(Graphics& graphics) override;

    // The colour of the label for a state.
    const Color& ColorForState(int32_t state) const;
    Label* GetLabel() const { return m_Label.Get(); }
    bool IsDrawingBox() const { return m_DrawBox; }

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    void ReadProperties(const PropertyNode& node);
    void CreateLabel(const boost::shared_ptr<PropertyNode>& node);

    SmartPtr<Label> m_Label;
    // Made from packed words whose alpha is 0: only red, green and blue
    // count.
    Color m_TextColor;
    Color m_HighlightColor;
    Color m_PressedColor;
    Color m_DisabledColor;
    bool m_DrawBox = true;
};

} // namespace Qor2
