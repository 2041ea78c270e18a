#pragma once
#include "game/shell/DialogBrunchley.h"

#include <cstdint>

// The in-game menu ("DIALOG_MENU"): how to play, settings, back to the map,
// quit to the main menu, and resume. Help and settings open over it; leaving
// the day asks first. In the introductory restaurant there is no map to go
// back to, so its button goes and the others spread over the gap. The object
// factory's type "DialogMenu".
class DialogMenu : public DialogBrunchley {
public:
    DialogMenu(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);

    // The game dialog's activation, then the fade-in.
    bool Activate() override;

    // Button handlers; the target is the menu.
    static int32_t OnHowToPlay(void* menu, void* sender);
    static int32_t OnSettings(void* menu, void* sender);
    static int32_t OnQuit(void* menu, void* sender);
    static int32_t OnMap(void* menu, void* sender);
    static int32_t OnResume(void* menu, void* sender);

    static constexpr const char* kDefinition = "DIALOG_MENU";
    static constexpr const char* kStopQuestion = "TEXT_MENU_STOP";
    static constexpr const char* kMapQuestion = "TEXT_MENU_INTERSTITIAL";
    static constexpr const char* kQuestionHeader = "TEXT_MENU_STOP_HEADER";

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    static DialogMenu* FromMenuTarget(void* target);
    // Where the menu's dialogs and questions open: the running playing scene,
    // else the scene the menu is shown on.
    Qor2::Scene* HostScene() const;
    void OpenOver(const char* definition);
    void Ask(const char* question);
    void CloseMapGap();
};
