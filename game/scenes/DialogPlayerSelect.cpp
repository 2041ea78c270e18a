/*
 * Lists the first players of the player manager in a fixed set of rows and lets the user switch,
 * add or remove them. The constructor builds the rows and finds the widgets, then Refresh fills
 * them, and it does so again after a removal. The index of the marked row is the state the methods
 * share: Refresh and MarkRow set it, and the removal handlers read it to know whom to delete.
 * Handlers are static and get the dialog as an untyped pointer, which FromTarget turns back into
 * this class. Names and the current player are not cached here but asked from the player manager
 * on each use.
 */
#include "game/scenes/DialogPlayerSelect.h"

#include "engine/core/AbstractPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/GameText.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PlayerManager.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Scene.h"
#include "game/scenes/SceneSelection.h"
#include "game/scenes/DialogNameInput.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/shell/DialogYesNo.h"
#include "game/shell/FactoryObjects.h"

#include <algorithm>

DialogPlayerSelect::DialogPlayerSelect(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogBrunchley(node, sceneManager)
{
    // The rows and the border must exist before Refresh at the end, which writes the names into
    // the labels and moves the border.
    CreateRows();
    // The handlers receive this pointer untyped, so it is converted to its GameNode base before
    // the type is lost.
    void* self = static_cast<Qor2::GameNode*>(this);
    m_AddButton = dynamic_cast<Qor2::Button*>(SetComponentHandler("BUTTON_ADD", self, &OnAdd));
    m_RemoveButton = dynamic_cast<Qor2::Button*>(SetComponentHandler("BUTTON_REMOVE", self, &OnRemove));
    SetComponentHandler("BUTTON_OK", self, &OnOk);
    m_Border = dynamic_cast<Qor2::Sprite*>(FindChild("BORDER", true));
    Refresh();
}

// Fills the row arrays from the top. When a template is missing or makes the wrong object it
// stops, and the remaining slots stay null, which is why users of GetNameButton and GetNameLabel
// check the result.
void DialogPlayerSelect::CreateRows()
{
    const boost::shared_ptr<Qor2::PropertyNode>& node = GetPropertyNode();
    if (!node || !node->HasProperty("namebutton") || !node->HasProperty("namelabel")) {
        Qor2::DebugPrintf(
            "Dialog %s: no row templates \"namebutton\" and \"namelabel\"; no player is listed.\n", kDefinition);
        return;
    }
    const boost::shared_ptr<Qor2::PropertyNode> buttonTemplate = node->GetPropertyNode("namebutton");
    const boost::shared_ptr<Qor2::PropertyNode> labelTemplate = node->GetPropertyNode("namelabel");
    const float spacing = static_cast<float>(Qor2::StringToInt(node->GetPropertyString("spacing")));
    const float middle = GetWidth() * 0.5f;
    void* self = static_cast<Qor2::GameNode*>(this);
    for (int32_t row = 0; row < kRows; ++row) {
        auto* button = buttonTemplate ? CreateObjectOf<Qor2::Button>(buttonTemplate, "The row template") : nullptr;
        auto* label = labelTemplate ? CreateObjectOf<Qor2::Label>(labelTemplate, "The row template") : nullptr;
        if (!button || !label) {
            Qor2::DebugPrintf("Dialog %s: the row templates make no button and label.\n", kDefinition);
            // One of the two may have been made although the other failed. Neither has been
            // attached to the dialog yet, so both are disposed of here.
            DisposeMadeObject(button);
            DisposeMadeObject(label);
            return;
        }
        button->SetX(middle);
        // Rows are counted from the template's own position: with a template at y 100 and a
        // spacing of 40, row 3 lands at 220.
        button->SetY(button->GetY() + spacing * static_cast<float>(row));
        button->SetMethod(self, &OnNameButton);
        AddComponent(button, false);
        // The label becomes a child of its button rather than a component of the dialog, so name
        // and button form one row.
        Qor2::GameNode::SetParent(label, button);
        m_NameButtons[static_cast<size_t>(row)] = button;
        m_NameLabels[static_cast<size_t>(row)] = label;
    }
}

bool DialogPlayerSelect::Activate()
{
    const bool centred = DialogBrunchley::Activate();
    FadeIn();
    return centred;
}

// Gives null for an index outside the rows, kNoRow included, and for a row that could not be made.
Qor2::Button* DialogPlayerSelect::GetNameButton(int32_t row) const
{
    return row >= 0 && row < kRows ? m_NameButtons[static_cast<size_t>(row)] : nullptr;
}

Qor2::Label* DialogPlayerSelect::GetNameLabel(int32_t row) const
{
    return row >= 0 && row < kRows ? m_NameLabels[static_cast<size_t>(row)] : nullptr;
}

// Takes the smaller of player count and row count: 7 players give 5, 3 give 3. Without a player
// manager the result is 0, so a row below it implies that the manager exists.
int32_t DialogPlayerSelect::ListedPlayers() const
{
    const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager();
    return players ? std::min(players->GetPlayerCount(), kRows) : 0;
}

void DialogPlayerSelect::Refresh()
{
    const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager();
    const int32_t count = players ? players->GetPlayerCount() : 0;
    const int32_t listed = ListedPlayers();
    if (count > kRows)
        Qor2::DebugPrintf("Dialog %s: %d players; only the first %d are listed.\n", kDefinition, count, kRows);
    // The selection is cleared first, so it stays at kNoRow with a hidden border when the current
    // player is not among the listed ones.
    m_SelectedIndex = kNoRow;
    if (m_Border)
        m_Border->SetVisible(false);
    for (int32_t row = 0; row < kRows; ++row) {
        Qor2::Label* label = GetNameLabel(row);
        if (!label)
            continue;
        // Rows past the last player are blanked, or a removed player's name would remain there.
        if (row >= listed) {
            label->SetText(std::string());
            continue;
        }
        const boost::shared_ptr<Qor2::AbstractPlayer>& player = players->GetPlayers()[row];
        label->SetText(player->GetName());
        if (player == players->GetCurrentPlayer())
            MarkRow(row);
    }
    // Adding stops once the rows are full, and removing needs at least one player.
    if (m_AddButton)
        m_AddButton->SetEnabled(count < kRows);
    if (m_RemoveButton)
        m_RemoveButton->SetEnabled(count > 0);
}

void DialogPlayerSelect::MarkRow(int32_t row)
{
    // The index is stored before the early return, so removal still works when the dialog has no
    // border sprite.
    m_SelectedIndex = row;
    Qor2::Label* label = GetNameLabel(row);
    if (!m_Border || !label)
        return;
    // Behind the name, inside its row.
    Qor2::GameNode::MoveBehind(m_Border, label);
    m_Border->SetVisible(true);
}

DialogPlayerSelect* DialogPlayerSelect::FromTarget(void* target)
{
    return dynamic_cast<DialogPlayerSelect*>(DialogBrunchley::FromTarget(target));
}

// Finds the clicked row by comparing the sender with each row button and enables the others again.
// With 3 players, a click on row 1 makes the second player current, while one on row 4 asks for a
// new player.
int32_t DialogPlayerSelect::OnNameButton(void* dialog, void* sender)
{
    DialogPlayerSelect* self = FromTarget(dialog);
    const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager();
    if (!self || !players)
        return 0;
    const int32_t listed = self->ListedPlayers();
    for (int32_t row = 0; row < kRows; ++row) {
        Qor2::Button* button = self->GetNameButton(row);
        if (!button)
            continue;
        // The sender is untyped, so the button is compared through its GameNode base to get
        // matching addresses.
        if (static_cast<Qor2::GameNode*>(button) != sender) {
            button->SetEnabled(true);
            continue;
        }
        if (row < listed) {
            players->SetCurrentPlayer(players->GetPlayers()[row]->GetName());
            self->MarkRow(row);
        } else {
            self->AskForNewPlayer();
        }
    }
    return 0;
}

// Reached from the add button, from an empty row and after the last player was removed. The limit
// is therefore checked here and not left to the add button's state.
void DialogPlayerSelect::AskForNewPlayer()
{
    const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager();
    if (!players || players->GetPlayerCount() >= kRows)
        return;
    Qor2::Scene* scene = GetCurrentScene();
    if (DialogNameInput* dialog = OpenGameDialog<DialogNameInput>(scene, DialogNameInput::kDefinition, "", false))
        scene->AddAndActivate(dialog, scene);
}

int32_t DialogPlayerSelect::OnAdd(void* dialog, void*)
{
    if (DialogPlayerSelect* self = FromTarget(dialog))
        self->AskForNewPlayer();
    return 0;
}

int32_t DialogPlayerSelect::OnRemove(void* dialog, void*)
{
    DialogPlayerSelect* self = FromTarget(dialog);
    // Only a listed current player can be removed.
    if (!self || self->m_SelectedIndex < 0 || self->m_SelectedIndex >= self->ListedPlayers())
        return 0;
    Qor2::Scene* scene = GetCurrentScene();
    // Nothing is deleted yet: a yes calls OnRemoveConfirmed with this dialog as target, and a no
    // has no handler of its own.
    DialogYesNo* question = DialogYesNo::ShowYesNo(scene, kRemoveQuestion, "TEXT_REMOVE_PLAYER_HEADER",
        Qor2::GetText(kRemoveQuestion), dialog, &OnRemoveConfirmed, nullptr, nullptr);
    if (question)
        scene->AddAndActivate(question, scene);
    return 0;
}

int32_t DialogPlayerSelect::OnRemoveConfirmed(void* dialog, void*)
{
    DialogPlayerSelect* self = FromTarget(dialog);
    const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager();
    Qor2::Scene* scene = GetCurrentScene();
    const int32_t row = self ? self->m_SelectedIndex : kNoRow;
    // The row is checked again because the list is read afresh. Without a dialog the row is
    // kNoRow, so the test ends before self is used.
    if (!players || row < 0 || row >= self->ListedPlayers()) {
        if (scene)
            scene->CloseDialog(scene->FindDialog(kRemoveQuestion));
        return 0;
    }
    // This copy of the shared pointer keeps the player alive while DeletePlayer works with its
    // name.
    const boost::shared_ptr<Qor2::AbstractPlayer> removed = players->GetPlayers()[row];
    const int32_t count = players->GetPlayerCount();
    // The successor is chosen while the list still holds the removed player, so indices are the
    // old ones. With 3 players, removing row 0 selects row 1; removing row 2 gives 3, which is too
    // far, and falls back to row 1. For a sole player next becomes -1 and no one takes over.
    if (removed == players->GetCurrentPlayer()) {
        // The next player takes over, or the one before when the last goes.
        int32_t next = row + 1;
        if (next >= count)
            next = count - 2;
        if (next >= 0)
            players->SetCurrentPlayer(players->GetPlayers()[next]->GetName());
    }
    players->DeletePlayer(removed->GetName());
    self->Refresh();
    if (scene)
        scene->CloseDialog(scene->FindDialog(kRemoveQuestion));
    // With no player left, the name dialog opens at once, after the question has been closed.
    if (players->GetPlayerCount() == 0)
        self->AskForNewPlayer();
    return 0;
}

int32_t DialogPlayerSelect::OnOk(void* dialog, void*)
{
    // The selection scene's name is refreshed here, since clicking a row changes the current
    // player without telling that scene.
    SceneSelection::RefreshPlayerName();
    if (DialogPlayerSelect* self = FromTarget(dialog)) {
        // The closing handler is put in place before the fade-out starts.
        self->SetMethod(dialog, &CloseNow);
        self->FadeOutAndClose();
    }
    return 0;
}

Qor2::BaseObject* DialogPlayerSelect::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogPlayerSelect(node, Qor2::GetApplicationSceneManager());
}
