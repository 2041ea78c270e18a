#pragma once
#include "game/shell/DialogBrunchley.h"

#include <cstdint>
#include <string>

namespace Qor2 {
class Label;
class ScrollPanel;
class Sprite;
} // namespace Qor2

// A developer's browser of resource pictures: the pictures stand in the
// scroll panel "SCROLLPANEL" 40 pixels wide, the one under the mouse 80
// pixels wide and named in "LABEL_RESOURCE". A click picks the picture under
// the mouse (the pick callback) and closes; a right click closes. Whoever
// opens it fills the panel, the section name and the callback. The object
// factory's type "DialogResourceSelect".
class DialogResourceSelect : public DialogBrunchley {
public:
    using PickFunction = void (*)(void* target, Qor2::Sprite* picture);

    DialogResourceSelect(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);

    bool OnMouseMove(const Qor2::MouseMessageData* data) override;
    bool OnMouseDown(const Qor2::MouseMessageData* data) override;
    bool OnRightUp(const Qor2::MouseMessageData* data) override;

    // Within 20 pixels of the picture's screen position on both axes.
    static bool IsNear(const Qor2::Sprite& picture, float x, float y);

    void SetSectionName(const std::string& section) { m_SectionName = section; }
    void SetPickCallback(void* target, PickFunction function);
    Qor2::ScrollPanel* GetScrollPanel() const { return m_ScrollPanel; }
    Qor2::Label* GetResourceLabel() const { return m_ResourceLabel; }
    Qor2::Sprite* GetHovered() const { return m_Hovered; }

    static constexpr float kNearDistance = 20.0f;
    static constexpr float kPictureWidth = 40.0f;
    static constexpr float kHoveredWidth = 80.0f;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    Qor2::ScrollPanel* m_ScrollPanel = nullptr;
    Qor2::Label* m_ResourceLabel = nullptr;
    Qor2::Sprite* m_Hovered = nullptr;
    std::string m_SectionName;
    void* m_PickTarget = nullptr;
    PickFunction m_PickFunction = nullptr;
};
