#pragma once
#include "game/shell/DialogBrunchley.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {
class Button;
class Label;
class Switch;
} // namespace Qor2

// The hint window ("DIALOG_HINT"): a header, a text, OK, and a switch that
// asks not to show the hint again. The hint manager fills and places it;
// OK records the player's choice, fades it out and hands the close to the
// running playing scene, which resumes the day once no hint is left open;
// the next queued hint then opens. The object factory's type "DialogHint".
class DialogHint : public DialogBrunchley {
public:
    DialogHint(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);
    ~DialogHint() override;

    // The engine dialog's activation, then the fade-in.
    bool Activate() override;

    void SetHeader(const std::string& text);
    // The dialog grows by the text; OK, the switch and its caption keep
    // their distance to the bottom edge.
    void SetText(const std::string& text);
    // A once-only hint: no switch, and 10 pixels shorter.
    void HideDontShowSwitch();
    // Places the dialog beside the point, reaching away from it toward the
    // middle of the screen, the frame's corner at the point drawn with an
    // arrow; (-1, -1) centres it with plain corners.
    void PointArrowAt(float x, float y);
    // OK: records the hint as never or not to show, sounds and fades out.
    static int32_t OnOk(void* dialog, void* sender);

    int32_t GetHintId() const { return m_HintId; }
    void SetHintId(int32_t hint) { m_HintId = hint; }
    bool IsSwitchHidden() const { return m_SwitchHidden; }

    // Gives each dialog the application's scene manager as it is made.
    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    // The close callback: the scene resumes the day, the next hint opens.
    static int32_t OnClosed(void* dialog, void* sender);
    void MoveToBottomOffset(Qor2::GameNode* component, float offset);
    float OffsetFromBottom(const Qor2::GameNode* component) const;
    // The painter's corner of that piece index shows the arrow, the others
    // their plain pictures; -1 for none.
    void ShowArrowCorner(int32_t corner);

    Qor2::Switch* m_Switch = nullptr;
    Qor2::Button* m_OkButton = nullptr;
    Qor2::Label* m_TextLabel = nullptr;
    Qor2::Label* m_HeaderLabel = nullptr;
    Qor2::Label* m_DontShowLabel = nullptr;
    int32_t m_HintId = kNoHint;
    bool m_SwitchHidden = false;
    float m_OkBottomOffset = 0.0f;
    float m_SwitchBottomOffset = 0.0f;
    float m_LabelBottomOffset = 0.0f;
    // The definition's corner pictures, in the order of the arrow corners.
    std::vector<std::string> m_PlainCorners;

    // The number past the last hint a player's lists can hold.
    static constexpr int32_t kNoHint = 104;
};
