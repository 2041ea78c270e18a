#pragma once
#include "game/shell/DialogBrunchley.h"

#include <cstdint>

// The credits as a game dialog: its numbered lines ("MESSAGE0", ...) with
// the logo on the first scroll up inside a band ("clipy", "clipheight"),
// every second line 10 pixels closer to the one above. It shows without a
// fade-in, and fades out and closes itself when the scroll is over, or on a
// click after ten seconds. The object factory's type "DialogCredits".
class DialogCredits : public DialogBrunchley {
public:
    DialogCredits(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);

    // Shows at once and schedules the scroll and the close.
    bool Activate() override;
    void Update(int32_t elapsedMs) override;
    // Every press is taken; one after ten seconds closes the dialog.
    bool OnMouseDown(const Qor2::MouseMessageData* data) override;

    float GetClipY() const { return m_ClipY; }
    float GetClipHeight() const { return m_ClipHeight; }
    int32_t GetElapsed() const { return m_Elapsed; }

    // How much closer every second line sits.
    static constexpr float kLineTighten = 10.0f;
    static constexpr int32_t kClickableAfterMs = 10000;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    float m_ClipY = 0.0f;
    float m_ClipHeight = 0.0f;
    int32_t m_ScrollDuration = 0;
    int32_t m_Delay = 0;
    int32_t m_Elapsed = 0;
};
