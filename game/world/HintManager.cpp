/*
 * Decides whether a tutorial hint may show to the current career player, then either opens its
 * window or hangs an arrow over a sprite. OpenHint queues a hint while another window is open, and
 * OpenNextHint sends the oldest one back through OpenHint, so a waiting hint has to pass the same
 * tests again. Windows and arrows share the player's ShouldShowHint record and the same opening
 * sound.
 */
#include "game/world/HintManager.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PlayerManager.h"
#include "engine/core/PropertyTree.h"
#include "game/shell/DayInPlay.h"
#include "game/shell/GameScenes.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/DSound.h"
#include "game/world/DialogHint.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/B2Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kHintDialog = "DIALOG_HINT";
constexpr const char* kHintSound = "SOUND_HINT_OPEN";
constexpr const char* kSoundSection = "default";

// The current player when hints can concern it: a career player, and the
// player list is not empty.
BrunchleyPlayer* HintPlayer()
{
    const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager();
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!player || !players || players->GetPlayerCount() == 0)
        return nullptr;
    return player->GetCurrentGameMode() == kCareerGameMode ? player : nullptr;
}

// The header and text of the hint from "HINT_NODES"; empty (and logged)
// for a number the list lacks.
void ReadHintTexts(int32_t hint, std::string& header, std::string& text)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    const boost::shared_ptr<Qor2::PropertyVector> hints = constants ? constants->GetVector("HINT_NODES") : nullptr;
    const boost::shared_ptr<Qor2::PropertyNode> node = hints ? hints->GetItemNode(hint) : nullptr;
    if (!node) {
        Qor2::DebugPrintf("Hints: no texts for hint %d in HINT_NODES.\n", hint);
        return;
    }
    // A missing property leaves the caller's string as it was; OpenHint passes both in empty, so
    // that part of the window is blank.
    if (node->HasProperty("header"))
        header = node->GetPropertyString("header");
    if (node->HasProperty("text"))
        text = node->GetPropertyString("text");
}

} // namespace

HintManager::HintManager() = default;

HintManager::~HintManager() = default;

DialogHint* HintManager::OpenHint(int32_t hint, float x, float y, bool force)
{
    BrunchleyPlayer* player = HintPlayer();
    if (!player)
        return nullptr;
    DayInPlay* game = GetDayInPlay();
    Qor2::Scene* host = GetCurrentScene();
    // Even a forced hint waits here, and the force is not kept: OpenNextHint passes false, so the
    // hint then needs a day in play.
    if (player->m_ShowHints && player->ShouldShowHint(hint) && host && host->FindDialog(kHintDialog)) {
        // The open window paused the day: the hint waits rather than being
        // taken for one that arrived outside play.
        AddUniqueHintId(hint, m_PendingHints);
        return nullptr;
    }
    const bool mayShow = force || (game && game->IsPlaying());
    // Hints switched off lead here too, so one that comes due meanwhile is spent and does not
    // return when they are switched on again.
    if (!mayShow || !player->m_ShowHints || !player->ShouldShowHint(hint) || !host) {
        // A hint that was due but could not show is spent.
        if (player->ShouldShowHint(hint))
            player->SetNeverShowHint(hint);
        return nullptr;
    }
    auto* dialog = OpenGameDialog<DialogHint>(host, kHintDialog, std::string(), false);
    // Nothing has been recorded yet, so a hint whose window could not be made stays due.
    if (!dialog)
        return nullptr;
    std::string header;
    std::string text;
    ReadHintTexts(hint, header, text);
    dialog->SetHintId(hint);
    dialog->SetHeader(header);
    dialog->SetText(text);
    dialog->HideDontShowSwitch();
    dialog->PointArrowAt(x, y);
    dialog->SetModal(hint != kNonModalHint);
    PlayGameSound(kHintSound, kSoundSection);
    host->AddAndActivate(dialog, host);
    if (game)
        game->PauseGame();
    return dialog;
}

void HintManager::OpenNextHint()
{
    if (m_PendingHints.empty())
        return;
    const int32_t hint = m_PendingHints.front();
    // Erased before the call, because OpenHint may queue the same number again. With 7 waiting and
    // a window open, erasing afterwards would lose it: AddUniqueHintId would still find the old 7
    // and add nothing, and the erase would then remove it.
    m_PendingHints.erase(m_PendingHints.begin());
    OpenHint(hint, -1.0f, -1.0f, false);
}

void HintManager::PlaceArrow(int32_t hint, B2Sprite* target, float x, float y)
{
    BrunchleyPlayer* player = HintPlayer();
    if (!player || !target || !player->m_ShowHints || !player->ShouldShowHint(hint))
        return;
    player->SetNeverShowHint(hint);
    // -1 is compared exactly as a marker, so 0 is a real offset and is applied.
    if (x != -1.0f)
        target->SetOverheadX(x);
    if (y != -1.0f)
        target->SetOverheadY(y);
    target->CreateScreenOverhead(FindImage("INGAME_ARROW", "ingame"));
    if (B2Sprite* arrow = target->GetOverhead())
        arrow->SetTag(B2Sprite::kHintArrowTag);
    PlayGameSound(kHintSound, kSoundSection);
}

bool AddUniqueHintId(int32_t hint, std::vector<int32_t>& list)
{
    if (std::find(list.begin(), list.end(), hint) != list.end())
        return false;
    // Appending at the back keeps the list in order of arrival, which OpenNextHint relies on when
    // it takes the front.
    list.push_back(hint);
    return true;
}

void CreateHintManager()
{
    HintManager::SetInstance(new HintManager());
}
