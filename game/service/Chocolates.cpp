/*
 * Runs a plate of treats whose eating shortens a walker's time per node until a countdown ends. A
 * click selects the plate and queues a task; when that task starts, the worker is sped up and the
 * plate moves on one frame. OnTick then counts m_BoostLeft down and hands over to EndBoost, which
 * sets the walk time afresh from the constants.
 */
#include "game/service/Chocolates.h"

#include "game/shell/DayInPlay.h"
#include "game/service/B2Person.h"
#include "game/service/PeopleManager.h"
#include "game/shell/DSound.h"
#include "game/shell/GameConstants.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/ActorTask.h"
#include "game/world/B2TaskManager.h"

#include <algorithm>
#include <cmath>

Chocolates::Chocolates(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : B2Object(node)
{
    SetResourceImage(FindImage("APP_CHOCOTREATSPLATE", GetDefaultSection()));
    const int32_t frames = GetFrameCount();
    // With 5 frames there are 4 treats and the plate opens on frame 5 - 4 - 1 = 0. The clamps keep
    // both values at 0 for an image without frames.
    m_TreatsLeft = std::max(frames - 1, 0);
    SetCurrentFrame(std::max(frames - m_TreatsLeft - 1, 0));
    CreateHighlight();
}

void Chocolates::OnTick(int32_t elapsedMs)
{
    B2Object::OnTick(elapsedMs);
    if (m_BoostLeft <= 0)
        return;
    // A long tick may overshoot: 10 ms left less 16 gives -6, which is set to 0 before the boost
    // ends.
    m_BoostLeft -= elapsedMs;
    if (m_BoostLeft < 1) {
        m_BoostLeft = 0;
        EndBoost();
    }
}

void Chocolates::EndBoost()
{
    B2Person* boosted = m_Boosted.Get();
    // Forgotten before the early return, so a finished boost leaves no reference behind.
    m_Boosted = CheckedRef<B2Person>();
    if (!boosted || !g_PeopleManager)
        return;
    // The one the treat sped up walks as she would now without it: with her
    // bought speed, difficulty and snow, or at the cut-scene pace while one
    // plays. Nobody else's walk changes.
    const DayInPlay* scene = GetDayInPlay();
    if (scene && scene->IsPlayingMovie())
        g_PeopleManager->SetWalkTime(*boosted, GetConstantInteger("PEOPLE_MOVIE_WALK_SPEED"), false);
    else
        g_PeopleManager->SetWalkTime(*boosted, GetConstantInteger("PEOPLE_DEFAULT_WALK_SPEED"), true);
}

bool Chocolates::OnClick()
{
    B2Object::OnClick();
    // The selection lasts until the work starts, so repeated clicks queue one task.
    if (IsSelected())
        return false;
    ClearOverhead();
    SetSelected(true);
    if (g_TaskManager)
        g_TaskManager->Queue(new ActorTask(this), nullptr);
    return false;
}

bool Chocolates::OnWorkStart(ActorTask* task)
{
    // Deselected even when the treat is then refused, or the plate would ignore later clicks.
    SetSelected(false);
    // Refusing here keeps the factor from being applied twice to the same walk time.
    if (m_BoostLeft > 0)
        return false;
    if (B2Person* worker = task->GetPerson()) {
        // A factor of 0 must not stop the walk from ever taking a step.
        const float factor = GetConstantFloat("CHOCOLATES_MULTIPLIER");
        // A smaller time per node is a faster walk: 300 at a factor of 0.5 becomes 150.
        worker->SetWalkTimePerNode(
            std::max(static_cast<int32_t>(std::trunc(static_cast<float>(worker->GetWalkTimePerNode()) * factor)), 1));
        worker->SetAppearance("");
        m_Boosted = MakeCheckedRef(worker);
    }
    m_BoostLeft = GetConstantInteger("CHOCOLATES_DURATION");
    PlayGameSound("SOUND_SPEEDUP", "sound");
    if (m_TreatsLeft > 0) {
        const int32_t before = m_TreatsLeft;
        m_TreatsLeft = before - 1;
        // Uses the count before eating: of 5 frames, the first treat shows frame 5 - 4 = 1 and the
        // last one frame 5 - 1 = 4.
        SetCurrentFrame(GetFrameCount() - before);
        if (m_TreatsLeft == 0)
            RemoveHighlight();
    }
    task->SetDuration(0);
    return true;
}

Qor2::BaseObject* Chocolates::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Chocolates(node);
}
