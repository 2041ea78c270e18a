#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/Instance.h"
#include "engine/core/RefCount.h"
#include "game/scriptkit/CheckedRef.h"

#include <cstdint>
#include <vector>

class B2Sprite;
class DialogHint;

namespace Qor2 {
class GameNode;
}

// The tutorial help: hint windows ("DIALOG_HINT", pointing at a place) and
// hint arrows over game sprites. Each hint has a number and shows to a
// player at most once (as the player's lists say), only in the career and
// never while the player switched hints off. A window that arrives while
// another is open waits its turn. Lives for the whole run (g_HintManager).
class HintManager : public Qor2::BaseObject,
                    public Qor2::iRefCountImpl<HintManager>,
                    public Qor2::iInstance<HintManager>,
                    public virtual ScriptTracked {
public:
    HintManager();
    ~HintManager() override;

    // Opens the hint's window on the current scene while a day is played
    // (or when forced) and pauses the day; queues it while a hint window is
    // open. A hint that is due but may not show now is spent for the player.
    // The window, or null.
    DialogHint* OpenHint(int32_t hint, float x, float y, bool force);
    // The oldest waiting hint, at no particular place.
    void OpenNextHint();
    // The arrow "INGAME_ARROW" over the target, once per hint; x and y (-1
    // keeps them) become the target's overhead offsets.
    static void PlaceArrow(int32_t hint, B2Sprite* target, float x, float y);

    // The day scripts' forms. A script never forces a hint, so each opens
    // once at most; its arrow goes at offset 0, 0 unless it gives one. A
    // node that is no game sprite gets no arrow (logged).
    void LuaOpenHint(int32_t hint, float x, float y);
    void LuaPlaceArrow(int32_t hint, Qor2::GameNode* node);
    void LuaPlaceArrowOffset(int32_t hint, Qor2::GameNode* node, float x, float y);

    const std::vector<int32_t>& GetPendingHints() const { return m_PendingHints; }
    // The table hint 24 points at (by its place in the table list), -1 for
    // none; written by the groups, read by the entertainer.
    int32_t GetHintTableIndex() const { return m_HintTableIndex; }
    void SetHintTableIndex(int32_t index) { m_HintTableIndex = index; }

    static constexpr int32_t kNonModalHint = 3;

private:
    std::vector<int32_t> m_PendingHints;
    int32_t m_HintTableIndex = -1;
};

inline constexpr Qor2::InstanceHandle<HintManager> g_HintManager {};

// Appends the hint unless the list holds it; true when appended.
bool AddUniqueHintId(int32_t hint, std::vector<int32_t>& list);

// The run's hint manager, made at the game's start.
void CreateHintManager();
