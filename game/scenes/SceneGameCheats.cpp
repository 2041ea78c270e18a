// The developer cheats of a running day, typed in the cheat manager's mode.
#include "engine/app/CheatManager.h"
#include "engine/core/Application.h"
#include "game/scenes/SceneGame.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/GameRandom.h"
#include "game/world/Level.h"

#include <cctype>

namespace {

// One row of the cheat table. RegisterCheats hands all four fields to the cheat manager, and the
// id comes back through OnCheat to choose the case in ActOnCheat.
struct CheatWord {
    SceneGame::CheatId id;
    const char* name;
    // No word ends in another, so each typed word matches only itself.
    const char* word;
    // 1 for the two cheats whose case reads a digit from the extra text, 0 for the rest.
    int32_t extraCount;
};

const CheatWord kCheatWords[] = {
    { SceneGame::CHEAT_TARGET, "target", "tgt", 0 },
    { SceneGame::CHEAT_EXPERT_TARGET, "expert target", "expert", 0 },
    { SceneGame::CHEAT_ALLOWANCE, "allowance", "credits", 0 },
    { SceneGame::CHEAT_ZERO_MONEY, "zero money", "lose", 0 },
    { SceneGame::CHEAT_LAST_DAY, "last day", "end", 0 },
    { SceneGame::CHEAT_ALL_DAYS, "all days", "unlock", 0 },
    { SceneGame::CHEAT_BONUS, "bonus", "bonus", 0 },
    { SceneGame::CHEAT_REPLAY, "replay", "day", 1 },
    { SceneGame::CHEAT_RESET, "reset", "wipe", 0 },
    { SceneGame::CHEAT_DEBUG, "debug", "dbg", 0 },
    { SceneGame::CHEAT_META_LEVEL, "meta level", "meta", 1 },
};

constexpr int32_t kAllowanceCredits = 20;
constexpr int32_t kAllDaysScore = 99999;
constexpr int32_t kBonusBase = 100;
constexpr int32_t kBonusSpread = 100;
constexpr int32_t kHighestMetaDifficulty = 2;

// The typed character as a number: its digit, 0 for anything else.
int32_t ExtraDigit(const std::string& extra)
{
    // An empty text becomes character 0, which is no digit. The cast to unsigned char is needed
    // because std::isdigit is undefined for negative values, which a plain char can hold.
    const unsigned char typed = extra.empty() ? 0 : static_cast<unsigned char>(extra[0]);
    return std::isdigit(typed) ? typed - '0' : 0;
}

boost::shared_ptr<Qor2::CheatManager> Cheats()
{
    const boost::shared_ptr<Qor2::Application> application = g_Application;
    return application ? application->GetCheatManager() : nullptr;
}

} // namespace

void SceneGame::RegisterCheats()
{
    const boost::shared_ptr<Qor2::CheatManager> cheats = Cheats();
    if (!cheats)
        return;
    for (const CheatWord& cheat : kCheatWords)
        cheats->RegisterCheat(cheat.name, cheat.word, &SceneGame::OnCheat, cheat.id, this, cheat.extraCount);
}

void SceneGame::RemoveCheats()
{
    if (const boost::shared_ptr<Qor2::CheatManager> cheats = Cheats())
        cheats->RemoveCheats(this);
}

// Works on the scene given as owner, the same pointer RegisterCheats passed, and ignores the call
// when that node is no SceneGame.
bool SceneGame::OnCheat(Qor2::GameNode* owner, int32_t id, const std::string& extra)
{
    auto* self = dynamic_cast<SceneGame*>(owner);
    if (!self)
        return false;
    // With a dialog open a known id still reports true although nothing is done; an id outside the
    // range reports false.
    const bool known = id >= CHEAT_TARGET && id < CHEAT_COUNT;
    // Nothing changes under an open menu, hint or question.
    if (!self->GetOpenDialogs().IsEmpty())
        return known;
    return self->ActOnCheat(id, extra);
}

// The result says whether the id is known, not whether anything changed: without a player or a
// level the matching case skips that part and still returns true.
bool SceneGame::ActOnCheat(int32_t id, const std::string& extra)
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    Level* level = m_Level.Get();
    // Points straight at the level's score, so a write through it bypasses AddMoney. The score has
    // to be written before EndDay closes the day on it.
    int32_t* money = level ? &level->GetStatistics().m_Score : nullptr;
    switch (id) {
    case CHEAT_TARGET:
        // Raises the score but never lowers it: with a target of 500, a score of 300 becomes 500
        // and 620 stays.
        if (money && *money < level->GetTargetScore())
            *money = level->GetTargetScore();
        EndDay(true);
        return true;
    case CHEAT_EXPERT_TARGET:
        if (money && *money < level->GetExpertScore())
            *money = level->GetExpertScore();
        EndDay(true);
        return true;
    case CHEAT_ALLOWANCE:
        if (player)
            player->m_DecorationCredits = kAllowanceCredits;
        return true;
    case CHEAT_ZERO_MONEY:
        if (money)
            *money = 0;
        EndDay(true);
        return true;
    case CHEAT_LAST_DAY:
        if (player)
            player->SetCurrentDayIndex(kNumDaysPerRestaurant - 1);
        if (money)
            *money = level->GetTargetScore();
        EndDay(true);
        return true;
    case CHEAT_ALL_DAYS:
        if (player) {
            // RecordDayScore takes no day, so the current day index is moved along first. After
            // the loop it rests on the last day, and EndDay runs with that.
            for (int32_t day = 0; day < kNumDaysPerRestaurant; ++day) {
                player->SetCurrentDayIndex(day);
                player->RecordDayScore(kAllDaysScore, kAllDaysScore);
            }
        }
        if (money)
            *money = level->GetExpertScore();
        EndDay(true);
        return true;
    case CHEAT_BONUS:
        // Goes through AddMoney, which a derived scene overrides, so the sum is counted with that
        // scene's own HUD.
        AddMoney(kBonusBase + GameRandom::Range(0, kBonusSpread), false);
        return true;
    case CHEAT_REPLAY: {
        // The digit names the day from 1; 0 (and a letter) the tenth.
        const int32_t typed = ExtraDigit(extra);
        // Typing 1 gives index 0 and 9 gives index 8, while 0 gives kNumDaysPerRestaurant - 1.
        ReplayDay(typed == 0 ? kNumDaysPerRestaurant - 1 : typed - 1);
        return true;
    }
    case CHEAT_RESET:
        if (player)
            player->Reset();
        return true;
    case CHEAT_DEBUG:
        if (level)
            level->SetDebugView(!level->IsDebugView());
        return true;
    case CHEAT_META_LEVEL: {
        const int32_t typed = ExtraDigit(extra);
        // A digit above 2 leaves the difficulty alone, whereas a letter has already become 0 and
        // sets it to 0.
        if (player && typed <= kHighestMetaDifficulty)
            player->m_MetaDifficulty = typed;
        return true;
    }
    default:
        return false;
    }
}

void SceneGame::ReplayDay(int32_t dayIndex)
{
    if (BrunchleyPlayer* player = GetCurrentPlayer())
        player->SetCurrentDayIndex(dayIndex);
    UnloadDay();
    ReleaseDayNodes();
    // BuildLevel asks the player for a layout path only when this one is empty, so keeping it
    // would build the new day from the old layout.
    m_LayoutPath.clear();
    StartDay();
}
