/*
 * Drives the performer through being selected, sent and released. A click on an idle performer
 * selects it and keeps it from going home; then either EntertainTable queues a show or Deselect
 * lets it go. The task callbacks switch the highlight off when a walk or show starts and make the
 * performer clickable again when one ends. The running level gets the selection and the counts of
 * clicks and shows.
 */
#include "game/service/Entertainer.h"

#include "game/service/Table.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/service/EntertainTask.h"
#include "game/world/Grid.h"
#include "game/world/HLObject.h"
#include "game/world/HintManager.h"
#include "game/world/Level.h"
#include "game/service/ObjectManager.h"
#include "game/service/WalkToTask.h"

namespace {

constexpr int32_t kTableHint = 24;
constexpr float kTableHintY = -70.0f;

bool HidesHighlight(B2Task* task)
{
    return dynamic_cast<WalkToTask*>(task) || dynamic_cast<EntertainTask*>(task);
}

// The remembered table when its guests still sit, else the first table of
// the day with seated guests.
Table* TableForHint(int32_t index)
{
    if (!g_ObjectManager)
        return nullptr;
    Table* remembered = g_ObjectManager->GetTable(index);
    if (remembered && remembered->HasSeatedGroup())
        return remembered;
    for (const Qor2::SmartPtr<Table>& table : g_ObjectManager->GetTables()) {
        if (table->HasSeatedGroup())
            return table.Get();
    }
    return nullptr;
}

} // namespace

Entertainer::Entertainer(const std::string& baseName)
    : B2Person(baseName)
{
    SetReturnHomeTime(kReturnHomeMs);
    SetType("entertainer");
    CreateHighlight();
    if (g_Grid) {
        for (GridNode* home : g_Grid->GetEntertainerHomeNodes())
            AddHomeNode(home);
    }
    // Loads the performance's pictures before the first show.
    Animate("ENTERTAIN", 0, false, -1, false);
}

bool Entertainer::OnClick()
{
    PlaySound("SOUND_PRODUCT_CLICK", "sound");
    Level* level = GetRunningLevel();
    if (level)
        ++level->GetStatistics().m_EntertainerClicks;
    // A busy performer still makes the sound, counts the click and updates its hints; only the
    // selection is held back.
    if (IsIdle()) {
        if (level) {
            level->SetEntertainerSelected(1);
            level->SetSkipNextClick(true);
        }
        SetSelected(true);
        SetReturnHome(false);
        // Stays off until Deselect or the end of a walk or show turns it on again, which both do
        // only with auto-activation.
        SetClickable(false);
    }
    if (GetOverhead() && GetOverhead()->GetTag() == kHintArrowTag)
        ClearOverhead();
    PointHintAtTable();
    return true;
}

void Entertainer::PointHintAtTable()
{
    BrunchleyPlayer* player = GetCurrentPlayer();
    if (!g_HintManager || !player)
        return;
    const int32_t index = g_HintManager->GetHintTableIndex();
    if (index == -1 || !player->ShouldShowHint(kTableHint))
        return;
    if (Table* table = TableForHint(index))
        HintManager::PlaceArrow(kTableHint, table, 0.0f, kTableHintY);
    else
        player->SetNeverShowHint(kTableHint);
    // The remembered index is used once: whether the arrow was placed or the hint was retired
    // because nobody sits anywhere, -1 makes later calls return early.
    g_HintManager->SetHintTableIndex(-1);
}

// Does not check for guests itself: EntertainTask::Start does, and refuses the show when nobody
// sits at the table by then.
void Entertainer::EntertainTable(Table* table)
{
    SetSelected(false);
    SetReturnHome(true);
    QueueTask(new EntertainTask(table));
}

bool Entertainer::Deselect()
{
    // A performer at work keeps its state; false tells the caller that nothing was deselected.
    if (IsBusy())
        return false;
    SetSelected(false);
    SetReturnHome(true);
    if (m_AutoActivation)
        SetClickable(true);
    return true;
}

void Entertainer::OnTaskStart(B2Task* task)
{
    B2Person::OnTaskStart(task);
    HLObject* highlight = GetHighlight();
    if (!highlight || !HidesHighlight(task))
        return;
    // Modifiers go first, since one left running could change the alpha again after it is set to
    // zero.
    highlight->RemoveModifiers();
    highlight->SetAlpha(0.0f);
    highlight->SetActive(false);
}

void Entertainer::OnTaskCancel(B2Task* task)
{
    B2Person::OnTaskCancel(task);
    // A walk or show that cannot go on must not leave it unclickable for good.
    if (HidesHighlight(task) && m_AutoActivation)
        SetClickable(true);
}

void Entertainer::OnTaskComplete(B2Task* task)
{
    B2Person::OnTaskComplete(task);
    if (!HidesHighlight(task))
        return;
    if (m_AutoActivation)
        SetClickable(true);
    Level* level = GetRunningLevel();
    // A finished walk brings back clicking too, but only a finished show counts as a table
    // entertained.
    if (level && dynamic_cast<EntertainTask*>(task))
        ++level->GetStatistics().m_TablesEntertained;
}
