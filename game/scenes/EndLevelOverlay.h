#pragma once
#include "engine/core/Factory.h"
#include "engine/scene/Sprite.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

class DayPanel;
class EndLevelInfo;

// The map screen's component "LEVEL_END_OVERLAY": it holds the panel that
// tells the last day's result ("DAY_WON" or "DAY_LOST"). When the panel's
// sequence ends, the map comes alive: the music comes back to full volume
// and the map's scripts bring the restaurant selection and the buttons in.
// When the player moves on, the overlay fades out and takes the panel with
// it. The object factory's type "EndLevelOverlay".
class EndLevelOverlay : public Qor2::Sprite {
public:
    explicit EndLevelOverlay(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~EndLevelOverlay() override;

    // The panel for the record, started; without a record the overlay
    // hides. A panel still shown is replaced.
    void Show(const boost::shared_ptr<EndLevelInfo>& record);
    // Fades out and removes the panel; with notify, first the panel-closed
    // work (the map comes alive even when the player acts early). Once per
    // shown panel.
    void Hide(bool notify);
    // The panels' callback at the end of their sequence.
    static int32_t OnPanelClosed(void* overlay, void* panel);

    DayPanel* GetPanel() const { return m_Panel; }

    static constexpr int32_t kFadeTime = 500;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    // Hidden or fading: neither the callback nor Hide does anything then.
    bool IsIdle() const;
    void BringMapAlive();
    static void RestoreMusic();

    // The won or lost panel shown, a child of the overlay.
    DayPanel* m_Panel = nullptr;
};
