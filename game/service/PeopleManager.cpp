/*
 * Creates the people of a day, holds them, and moves the staff in and out. m_Persons holds
 * everyone through smart pointers, m_Workers lists some of the same people as plain pointers, and
 * the groups hang under a node of their own. Setup has to run before people are created, because
 * Place attaches them to the layer it stores. The walk-in and walk-out can be called directly or
 * queued, in which case they start from Update.
 */
#include "game/service/PeopleManager.h"

#include "engine/core/PlatformHelpers.h"
#include "game/service/B2Person.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Entertainer.h"
#include "game/service/Norla.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/GameConstants.h"
#include "game/world/DaySettings.h"
#include "game/world/GenericTasks.h"
#include "game/world/Grid.h"
#include "game/service/QueueManager.h"
#include "game/world/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

int32_t Scaled(int32_t value, float factor)
{
    // The fraction is dropped, not rounded: 333 times 1.5 gives 499.
    return static_cast<int32_t>(std::trunc(static_cast<float>(value) * factor));
}

} // namespace

PeopleManager::PeopleManager()
    : m_GroupNode(new Qor2::GameNode())
{
    Qor2::GameNode::SetParent(m_GroupNode, this);
}

PeopleManager::~PeopleManager()
{
    m_Entertainer = nullptr;
    // Groups first, while the members they let go of are still held.
    m_GroupNode->RemoveAllChildren();
    m_Groups.clear();
    // The workers are plain pointers to people in m_Persons, so they go first.
    m_Workers.clear();
    m_Persons.clear();
}

void PeopleManager::Setup(Qor2::GameNode* peopleLayer)
{
    // The layer must be stored first, or the heroine would be placed without a parent.
    m_PeopleLayer = peopleLayer;
    CreateNorla();
}

Norla* PeopleManager::CreateNorla()
{
    auto* norla = new Norla();
    Place(norla, true);
    m_Workers.push_back(norla);
    return norla;
}

B2Person* PeopleManager::CreatePerson(const std::string& type)
{
    // A script may supply its own person; without a host, or when it returns none, a plain one is
    // made, so the result is not null.
    B2Person* person = g_ScriptHost ? g_ScriptHost->CreatePerson(type) : nullptr;
    if (!person)
        person = new B2Person(type);
    Place(person, true);
    return person;
}

B2Person* PeopleManager::CreateCleaner()
{
    B2Person* cleaner = CreatePerson("cleaner");
    // A script that gave the person a type keeps it.
    if (cleaner->GetType() == "unknown")
        cleaner->SetType("cleaner");
    if (g_Grid) {
        for (GridNode* node : g_Grid->GetCleanerNodes())
            cleaner->AddHomeNode(node);
    }
    m_Workers.push_back(cleaner);
    // Runs over all staff, not just the new cleaner, and gives each its own multipliers.
    SetWalkTimes(GetConstantInteger("PEOPLE_DEFAULT_WALK_SPEED"), true);
    return cleaner;
}

Entertainer* PeopleManager::CreateEntertainer()
{
    // Ordered by restaurant index, so index 0 takes the first name.
    static const char* const kBaseNames[kNumRestaurants] = { "INGAME_PERSON_VELVO", "INGAME_PERSON_DORVAIN",
        "INGAME_PERSON_PELIZA", "INGAME_PERSON_PINGUIN", "INGAME_PERSON_SANTA" };
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const int32_t restaurant = player ? player->GetCurrentRestaurantIndex() : -1;
    if (restaurant < 0 || restaurant >= kNumRestaurants) {
        Qor2::LogOutput("PeopleManager", "restaurant " + std::to_string(restaurant) + " has no entertainer\n");
        return nullptr;
    }
    auto* entertainer = new Entertainer(kBaseNames[restaurant]);
    m_Entertainer = entertainer;
    // The entertainer is placed visible and is not added to m_Workers, so FindWorker does not see
    // it.
    Place(entertainer, false);
    return entertainer;
}

void PeopleManager::Place(B2Person* person, bool invisible)
{
    // The list takes hold of the person before anything else happens to it. OnCreate runs before
    // the person has a cell, OnPlace after it was put on the entry; OnPlace also runs when the
    // grid has no entry.
    m_Persons.emplace_back(person);
    if (m_PeopleLayer)
        Qor2::GameNode::SetParent(person, m_PeopleLayer);
    if (invisible)
        person->SetAlpha(0.0f);
    person->OnCreate();
    GridNode* entry = g_Grid ? g_Grid->GetEntryNode() : nullptr;
    if (entry) {
        person->SetCurrentNode(entry);
        person->Reposition(entry->GetScreenCenterX(), entry->GetScreenCenterYZ());
    } else {
        Qor2::DebugPrintf("The grid has no entry; the new person stands on no cell\n");
    }
    person->OnPlace();
}

void PeopleManager::AddPerson(B2Person* person)
{
    // Only takes hold of the person: layer, position and the OnCreate and OnPlace calls are left
    // to the caller.
    if (person)
        m_Persons.emplace_back(person);
}

void PeopleManager::AddWorker(B2Person* person)
{
    if (!person)
        return;
    AddPerson(person);
    m_Workers.push_back(person);
}

CustomerGroup* PeopleManager::CreateGroup(const SpawnDescription& record, GridNode* entry)
{
    // The group is given the people layer and the entry, but hangs under m_GroupNode itself.
    auto* group = new CustomerGroup(record, m_PeopleLayer, entry);
    m_Groups.emplace_back(group);
    Qor2::GameNode::SetParent(group, m_GroupNode);
    return group;
}

void PeopleManager::RemovePerson(B2Person* person)
{
    // The entertainer, queue places and worker entry are cleared while the person is still held.
    // Erasing it from m_Persons comes last, as that may be the final reference; callers should not
    // use the pointer afterwards.
    if (person && person == m_Entertainer.Get())
        m_Entertainer = nullptr;
    if (g_QueueManager)
        g_QueueManager->ReleasePlacesOf(person);
    const auto worker = std::find(m_Workers.begin(), m_Workers.end(), person);
    if (worker != m_Workers.end())
        m_Workers.erase(worker);
    const auto entry
        = std::find_if(m_Persons.begin(), m_Persons.end(), [person](const auto& held) { return held.Get() == person; });
    if (entry != m_Persons.end())
        m_Persons.erase(entry);
}

B2Person* PeopleManager::FindWorker(const std::string& type) const
{
    // With several workers of one type, the one added first is returned.
    const auto found = std::find_if(
        m_Workers.begin(), m_Workers.end(), [&type](const B2Person* worker) { return worker->GetType() == type; });
    return found == m_Workers.end() ? nullptr : *found;
}

B2Person* PeopleManager::GetNorla() const
{
    return FindWorker("norla");
}

B2Person* PeopleManager::GetCleaner() const
{
    return FindWorker("cleaner");
}

void PeopleManager::AllPeopleWalkIn()
{
    GridNode* counter = g_Grid ? g_Grid->GetCounterNode() : nullptr;
    // Only the heroine, the cleaners and the entertainer get a walk; everyone else in the list is
    // left alone. A missing target node is logged and that person stays.
    for (const auto& held : m_Persons) {
        B2Person* person = held.Get();
        if (person->GetType() == "norla") {
            if (counter)
                person->QWalkToNode(counter);
            else
                Qor2::DebugPrintf("The day has no counter; the heroine stays where she is\n");
        } else if (person->GetType() == "cleaner") {
            GridNode* post = g_Grid ? g_Grid->GetCleanerNode() : nullptr;
            if (post)
                person->QWalkToNodeAfter(post, 300);
            else
                Qor2::DebugPrintf("The grid has no cleaner post; the cleaner stays where it is\n");
        } else if (dynamic_cast<Entertainer*>(person)) {
            GridNode* home = g_Grid ? g_Grid->GetEntertainerNode() : nullptr;
            if (home)
                person->QWalkToNodeAfter(home, 600);
            else
                Qor2::DebugPrintf("The grid has no entertainer home; the entertainer stays where it is\n");
        }
    }
}

void PeopleManager::QAllPeopleWalkIn()
{
    // Nothing moves yet; the walk-in starts when Update reaches this task in the queue.
    QueueTask(NewFunctionTask(this, &PeopleManager::AllPeopleWalkIn));
}

void PeopleManager::AllPeopleWalkOut()
{
    // A person already on the exit, or without a way there, arrives at once
    // and may leave the list meanwhile: walk a copy.
    const std::vector<Qor2::SmartPtr<B2Person>> persons = m_Persons;
    for (const auto& held : persons) {
        B2Person* person = held.Get();
        if (person->GetType() == "goose")
            continue;
        GridNode* exit = g_Grid ? g_Grid->GetExitNode() : nullptr;
        if (!exit) {
            Qor2::DebugPrintf("The grid has no exit; nobody walks out\n");
            // Leaves the whole loop, since the exit is the same for everybody.
            return;
        }
        person->QWalkToNode(exit);
    }
}

void PeopleManager::QAllPeopleWalkOut()
{
    QueueTask(NewFunctionTask(this, &PeopleManager::AllPeopleWalkOut));
}

void PeopleManager::SetWalkTimes(int32_t baseMs, bool applyMultipliers)
{
    for (const auto& held : m_Persons) {
        bool staff = false;
        // WalkTimeOf also reports whether the person is staff; customers keep the pace they have.
        const int32_t ms = WalkTimeOf(*held.Get(), baseMs, applyMultipliers, staff);
        if (staff)
            held->SetWalkTimePerNode(ms);
    }
}

void PeopleManager::SetWalkTime(B2Person& person, int32_t baseMs, bool applyMultipliers) const
{
    bool staff = false;
    // Here the staff flag is ignored, so this sets the pace of any person, customers included.
    person.SetWalkTimePerNode(WalkTimeOf(person, baseMs, applyMultipliers, staff));
}

int32_t PeopleManager::WalkTimeOf(const B2Person& person, int32_t baseMs, bool applyMultipliers, bool& staff) const
{
    float factors[3] = { 1.0f, 1.0f, 1.0f };
    const std::string& type = person.GetType();
    // Set before the early return below, because SetWalkTimes needs the flag without multipliers
    // too.
    staff = type == "cleaner" || type == "norla" || dynamic_cast<const Entertainer*>(&person);
    if (type == "cleaner" && g_UpgradeManager) {
        factors[0] = g_UpgradeManager->m_CleanerWalkMultiplier;
    } else if (type == "norla") {
        factors[0] = g_UpgradeManager ? g_UpgradeManager->GetWalkSpeedMultiplier() : 1.0f;
        factors[1] = CurrentDifficultyFactor("DIFFICULTY_MULTIPLIERS_NORLAWALKTIME");
        factors[2] = m_SnowSpeedMultiplier;
    }
    if (!applyMultipliers)
        return baseMs;
    int32_t ms = baseMs;
    // Each step drops its fraction: 250 with factors 0.75, 1.5 and 1 goes to 187, then 280, while
    // one combined factor would give 281.
    for (const float factor : factors)
        ms = Scaled(ms, factor);
    return ms;
}

void PeopleManager::Update(int32_t elapsedMs)
{
    // Queued tasks run before the spawns that are due in the same update.
    RunTaskQueue(elapsedMs);
    ReleaseDueSpawns();
}
