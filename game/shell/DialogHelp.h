#pragma once
#include "game/shell/DialogBrunchley.h"

#include <cstdint>
#include <vector>

namespace Qor2 {
class Button;
class Sprite;
} // namespace Qor2

// How to play ("DIALOG_HELP"): two pages, "BACK_1" and "BACK_2", turned with
// "BUTTON_PREV" and "BUTTON_NEXT"; OK closes. Every opening counts in the
// player's help views. It waits 200 ms before it fades in, so that it does
// not flash up under the click that opened it. The object factory's type
// "DialogHelp".
class DialogHelp : public DialogBrunchley {
public:
    DialogHelp(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);

    bool Activate() override;
    // Shows the current page alone; the arrow that leads off the pages is
    // disabled.
    void ShowPage();

    static int32_t OnPrev(void* dialog, void* sender);
    static int32_t OnNext(void* dialog, void* sender);

    int32_t GetPage() const { return m_Page; }
    int32_t GetPageCount() const { return m_PageCount; }

    static constexpr const char* kDefinition = "DIALOG_HELP";
    static constexpr int32_t kFadeInDelayMs = 200;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    static DialogHelp* FromHelpTarget(void* target);
    void TurnTo(int32_t page);

    Qor2::Button* m_PrevButton = nullptr;
    Qor2::Button* m_NextButton = nullptr;
    Qor2::Button* m_OkButton = nullptr;
    int32_t m_PageCount = 2;
    int32_t m_Page = 0;
    // Null where the definition lacks the page.
    std::vector<Qor2::Sprite*> m_Pages;
};
