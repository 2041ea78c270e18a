/*
 * Ties a fixed set of pictures to trophies and dialogs through one table, whose row number is the
 * index used by the constructor, the click and the trophy manager. The constructor asks the
 * trophies whether the object still has to be found; a click then records the find and queues the
 * dialog on the playing scene.
 */
#include "game/service/Friend.h"

#include "game/shell/DayInPlay.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/world/HLObject.h"

#include <array>

namespace {

struct HiddenObject {
    const char* image;
    const char* dialog;
};

// The row order is the index given to the trophy manager, so moving a row would tie an earlier
// find to another object: DECO_LK_CAMERA is 1, DECO_LK_EGG is 9. The size comes from the trophy
// manager; too few rows would leave null names, which FindFriendIndex cannot compare.
constexpr std::array<HiddenObject, BrunchleyTrophyManager::kNumFriends> kHiddenObjects { {
    { "DECO_LK_STAR", "DIALOG_STAR" },
    { "DECO_LK_CAMERA", "DIALOG_CAMERA" },
    { "DECO_LK_TEA_POT", "DIALOG_TEA_POT" },
    { "DECO_LK_LATTE", "DIALOG_LATTE" },
    { "DECO_LK_COFFEE_CUP", "DIALOG_COFFEE_CUP" },
    { "DECO_LK_FIREFLY", "DIALOG_FIREFLY" },
    { "DECO_LK_BLOCK", "DIALOG_BLOCK" },
    { "DECO_LK_CRYSTAL", "DIALOG_CRYSTAL" },
    { "DECO_LK_BUG", "DIALOG_BUG" },
    { "DECO_LK_EGG", "DIALOG_EGG" },
} };

BrunchleyTrophyManager* CurrentTrophies()
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    return player ? player->GetTrophyManager() : nullptr;
}

} // namespace

// Matches the base name, not the upgraded picture Decoration may have chosen, so an upgrade does
// not change the index.
Friend::Friend(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Decoration(node)
    , m_FriendIndex(FindFriendIndex(m_BaseName))
{
    if (m_FriendIndex < 0)
        return;
    const BrunchleyTrophyManager* trophies = CurrentTrophies();
    if (trophies && trophies->IsFriendFound(m_FriendIndex)) {
        SetVisible(false);
        return;
    }
    CreateHighlight();
    if (HLObject* highlight = GetHighlight()) {
        // Every pixel of the picture counts, and the glow lies exactly over it.
        highlight->SetAlphaHitmaskThreshold(-1);
        highlight->SetAnchorPointValue(GetAnchor());
    }
}

bool Friend::OnClick()
{
    // The entertainer step of every click.
    B2Sprite::OnClick();
    if (m_FriendIndex < 0)
        return false;
    BrunchleyTrophyManager* trophies = CurrentTrophies();
    // With no player or an object already found, the click still counts as handled, but nothing is
    // recorded or queued again.
    if (!trophies || trophies->IsFriendFound(m_FriendIndex))
        return true;
    if (HLObject* highlight = GetHighlight())
        highlight->SetHighlighted(false);
    SetVisible(false);
    trophies->CheckFoundObjects(m_FriendIndex);
    if (DayInPlay* scene = GetDayInPlay())
        scene->SetQueuedDialog(GetDialogKey(m_FriendIndex));
    return true;
}

const char* Friend::GetDialogKey(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(kHiddenObjects.size()))
        return kHiddenObjects[0].dialog;
    return kHiddenObjects[static_cast<size_t>(index)].dialog;
}

int32_t Friend::FindFriendIndex(const std::string& imageName)
{
    for (size_t i = 0; i < kHiddenObjects.size(); ++i) {
        if (imageName == kHiddenObjects[i].image)
            return static_cast<int32_t>(i);
    }
    return -1;
}

Qor2::BaseObject* Friend::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Friend(node);
}
