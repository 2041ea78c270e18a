#pragma once
#include "game/shell/DialogBrunchley.h"

#include <array>
#include <cstdint>

namespace Qor2 {
class Button;
class Label;
class Sprite;
} // namespace Qor2

// The player list ("DIALOG_PLAYERSELECT"): five rows made from the
// definition's "namebutton" and "namelabel", "spacing" pixels apart, show
// the player manager's first five players with a border behind the current
// one. A click on a name makes that player current at once; a click on an
// empty row or on add asks for a new player; remove deletes the current
// player after a question, the next one in the list taking over. The object
// factory's type "DialogPlayerSelect".
class DialogPlayerSelect : public DialogBrunchley {
public:
    DialogPlayerSelect(
        const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager);

    bool Activate() override;
    // Shows the player manager's list as it is now.
    void Refresh();

    static int32_t OnNameButton(void* dialog, void* row);
    static int32_t OnAdd(void* dialog, void* sender);
    static int32_t OnRemove(void* dialog, void* sender);
    static int32_t OnRemoveConfirmed(void* dialog, void* sender);
    static int32_t OnOk(void* dialog, void* sender);

    static constexpr int32_t kRows = 5;
    static constexpr int32_t kNoRow = -100;
    static constexpr const char* kDefinition = "DIALOG_PLAYERSELECT";
    static constexpr const char* kRemoveQuestion = "TEXT_REMOVE_PLAYER";

    Qor2::Button* GetNameButton(int32_t row) const;
    Qor2::Label* GetNameLabel(int32_t row) const;
    Qor2::Button* GetAddButton() const { return m_AddButton; }
    Qor2::Button* GetRemoveButton() const { return m_RemoveButton; }
    Qor2::Sprite* GetBorder() const { return m_Border; }
    // The row of the current player; none (-100) when it is not listed.
    int32_t GetSelectedIndex() const { return m_SelectedIndex; }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    static DialogPlayerSelect* FromTarget(void* target);
    void CreateRows();
    // The players the rows show: the first five.
    int32_t ListedPlayers() const;
    void MarkRow(int32_t row);
    void AskForNewPlayer();

    std::array<Qor2::Button*, kRows> m_NameButtons {};
    std::array<Qor2::Label*, kRows> m_NameLabels {};
    int32_t m_SelectedIndex = kNoRow;
    Qor2::Button* m_AddButton = nullptr;
    Qor2::Button* m_RemoveButton = nullptr;
    Qor2::Sprite* m_Border = nullptr;
};
