/*
 * Decides which tasks the heroine takes, when the open balloon closes and which pictures she
 * shows. StartTask judges the balloon by the task that follows the one being started. Update
 * compares the tray with her plate flag after the base class has run, and CalcImageName reads that
 * flag whenever a picture name is needed.
 */
#include "game/service/Norla.h"

#include "game/shell/DayInPlay.h"
#include "game/service/Bubble.h"
#include "game/service/PeopleManager.h"
#include "game/service/Product.h"
#include "game/service/WorkerTray.h"
#include "game/world/B2Task.h"
#include "game/world/Level.h"
#include "game/service/ProductTask.h"
#include "game/service/ServiceTasks.h"

namespace {

// The task works on an ingredient that the balloon takes.
bool KeepsBalloonOpen(const Bubble& bubble, B2Task* next)
{
    // A null next task fails the cast, so having nothing queued closes the balloon as well.
    const auto* work = dynamic_cast<ProductTask*>(next);
    const Product* product = work ? work->GetProduct() : nullptr;
    return product && product->IsIngredient() && bubble.CanAccept(product);
}

bool IsMovieRunning()
{
    const DayInPlay* scene = GetDayInPlay();
    return scene && (scene->IsPlayingMovie() || scene->IsStartingMovie());
}

} // namespace

Norla::Norla()
    : B2Person("INGAME_PERSON_NORLA")
{
    SetType("norla");
    SetButtX(20.0f);
    SetShadowX(3.0f);
    for (const char* name : { "WALK_UP_PLATE", "WALK_DOWN_PLATE", "WALK_RIGHT_PLATE", "CLEAN", "CLEAN_RIGHT", "WORK",
             "WORK_FRONT", "WORK_RIGHT" })
        Animate(name, 0, false, -1, false);
}

bool Norla::AcceptTask(B2Task* task) const
{
    if (!task)
        return false;
    // Cleaning is the cleaner's, when one is there and willing.
    const auto* tableTask = dynamic_cast<const TableTask*>(task);
    // Ownership is not consulted for cleaning: she takes it when there is no cleaner or the
    // cleaner refuses this task.
    if (tableTask && tableTask->IsCleaningTask()) {
        const B2Person* cleaner = g_PeopleManager ? g_PeopleManager->GetCleaner() : nullptr;
        return !(cleaner && cleaner->AcceptTask(task));
    }
    return !task->GetOwner() || task->GetOwner() == this;
}

bool Norla::StartTask(B2Task* task, B2Task* next)
{
    B2Person::StartTask(task);
    Level* level = GetRunningLevel();
    Bubble* bubble = level ? level->GetBubble() : nullptr;
    if (bubble && !KeepsBalloonOpen(*bubble, next)) {
        bubble->Clear();
        bubble->Destroy();
        // The level has to forget the balloon, or its next GetBubble would hand out the destroyed
        // one.
        level->SetBubble(nullptr);
    }
    return true;
}

void Norla::Update(int32_t elapsedMs)
{
    B2Person::Update(elapsedMs);
    SetCarryingPlate(g_WorkerTray && g_WorkerTray->CarriesReadyProduct() && !IsMovieRunning());
}

std::string Norla::CalcImageName(const std::string& name)
{
    // A seated idle turns into "SIT" before the plate test, so it never gets the plate ending.
    const std::string animation = IsSitting() && name == "IDLE" ? std::string("SIT") : name;
    std::string imageName = B2Person::CalcImageName(animation);
    if (m_CarriesPlate && (animation == "IDLE" || animation == "WALK"))
        imageName += "_PLATE";
    return imageName;
}

void Norla::SetCarryingPlate(bool carries)
{
    // Update calls this every time it runs; without the early return the animation would be
    // replayed at each update.
    if (carries == m_CarriesPlate)
        return;
    m_CarriesPlate = carries;
    ReplayAnimation();
}
