#pragma once
#include "engine/scene/InputListener.h"
#include "engine/scene/Sprite.h"

#include <cstdint>

namespace Qor2 {

class Slider;

// A rectangular view onto a larger content area: the components sit in an
// inner content sprite that grows to hold them and is cut to the view;
// optional scroll bars (sliders whose value is the scroll fraction) and the
// mouse wheel move it. The object factory's type "ScrollPanel".
class ScrollPanel : public Sprite, public iInputListener {
public:
    // The sprite's keys, then "width", "height", "components",
    // "scrollbar_horizontal" and "scrollbar_vertical".
    explicit ScrollPanel(const boost::shared_ptr<PropertyNode>& node);
    ScrollPanel(const ScrollPanel&) = delete;
    ScrollPanel& operator=(const ScrollPanel&) = delete;
    ~ScrollPanel() override;

    // Never narrower than the bars need; lays out the bars and the view.
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    // Makes the component the content's last child; a sprite grows the
    // content to hold it.
    virtual void AddComponent(GameNode* component);

    // One step of a bar per wheel message, the horizontal bar first.
    bool OnMouseWheel(const ScrollMessageData* data) override;

    float GetViewWidth() const;
    float GetViewHeight() const;
    // Fractions 0 (start) to 1 (end) of the content's overflow.
    void ScrollX(float fraction);
    void ScrollY(float fraction);

    // The change handlers of the bars: the target is the panel, the sender
    // the bar.
    static int32_t OnHScroll(void* target, void* sender);
    static int32_t OnVScroll(void* target, void* sender);

    Sprite* GetContent() const { return m_Content.Get(); }
    Slider* GetHScrollBar() const { return m_HScrollBar.Get(); }
    Slider* GetVScrollBar() const { return m_VScrollBar.Get(); }

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    void ReadProperties(const PropertyNode& node);
    SmartPtr<Slider> CreateScrollBar(const boost::shared_ptr<PropertyNode>& node, bool horizontal);
    bool StepBar(Slider* bar, bool forward);
    void UpdateView();

    SmartPtr<Sprite> m_Content;
    SmartPtr<Slider> m_HScrollBar;
    SmartPtr<Slider> m_VScrollBar;
    // How far the sprite components reach in the content.
    float m_ComponentsWidth = 0.0f;
    float m_ComponentsHeight = 0.0f;
};

} // namespace Qor2
