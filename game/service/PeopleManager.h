#pragma once
#include "engine/core/Instance.h"
#include "engine/core/RefCount.h"
#include "engine/scene/GameNode.h"
#include "game/service/SpawnDescription.h"
#include "game/world/Actor.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class B2Person;
class CustomerGroup;
class Entertainer;
class GridNode;
class Norla;

namespace Qor2 {
class PropertyVector;
}

// The level's registry of persons and customer groups: it makes the
// heroine and the cleaner, persons by type for scripts, keeps every person
// and group of the day, sets the staff's walk speeds and sends everybody in
// or out at once. It also keeps the day's spawn schedule and releases its
// groups on the playing scene's day clock. Persons are told apart by their
// actor type: "norla", "cleaner", and "goose" for one that never walks out.
// One per level (g_PeopleManager).
class PeopleManager : public Qor2::GameNode, public Actor, public Qor2::iInstance<PeopleManager> {
public:
    PeopleManager();
    ~PeopleManager() override;

    // Remembers the layer persons stand in and makes the heroine.
    void Setup(Qor2::GameNode* peopleLayer);
    Norla* CreateNorla();
    // A person of that base name, invisible on a random entry.
    B2Person* CreatePerson(const std::string& type);
    // A person of type "cleaner" at home on the grid's cleaner posts.
    B2Person* CreateCleaner();
    // The restaurant's entertainer, visible on a random entry; null (logged)
    // in a restaurant that has none.
    Entertainer* CreateEntertainer();
    Entertainer* GetEntertainer() const { return m_Entertainer.Get(); }
    // Lets go of the person and frees its waiting-line place (the person's
    // node stays where it is).
    void RemovePerson(B2Person* person);
    // Holds a person made elsewhere (a group's members).
    void AddPerson(B2Person* person);
    // A member of staff made elsewhere (a script's cleaner, say): held as a
    // person and found by its type as the heroine and the cleaner are.
    void AddWorker(B2Person* person);
    // A group of the record on the entry cell, held and hung under the
    // manager's group node.
    CustomerGroup* CreateGroup(const SpawnDescription& record, GridNode* entry);
    const std::vector<Qor2::SmartPtr<CustomerGroup>>& GetGroups() const { return m_Groups; }
    // The last member of the group has left: the group goes. With it the
    // last group of the day: a bought bonus customer still comes, else the
    // day's script is asked ("onAllTasksFinished") and the day can end.
    void OnGroupGone(CustomerGroup* group);
    // How often the name stands in the orders of the groups waiting to be
    // served.
    int32_t CountOrderedProduct(const std::string& name) const;
    // Every group a mood up (the jukebox, the piano).
    void RewardAllGroups();
    // A heart over every waiting counter group and every seated table group
    // (script "spawnHearts").
    void SpawnHearts();
    // The script's "onAllTasksFinished" answer; true without that hook.
    bool CallOnAllTasksFinished() const;

    // The day's "random_customer_types": the types drawn by chance for
    // entries that name none.
    void ReadRandomCustomerTypes(const Qor2::PropertyVector& types);
    // The day's "spawn_description", in schedule order: where each group
    // goes, when, who comes and what they order; then every picture the
    // day's customers show is loaded. Entries that cannot make a record
    // (a telephone, an unknown place, a random type without any) are
    // skipped and do not advance the schedule.
    void ReadSpawnDescriptions(int32_t reorderDefault, const Qor2::PropertyVector& entries);
    // A customer type drawn by chance; empty when no type has a chance.
    std::string PickRandomCustomerType() const;
    // Releases the first record: a counter or table group at a random
    // entry, and its notification to the day's script.
    void SpawnGroup();
    // A pending notification record carries the text.
    bool HasNotification(const std::string& text) const;
    const std::deque<SpawnDescription>& GetSpawnDescriptions() const { return m_SpawnDescriptions; }
    // The time of the last record on the unscaled schedule.
    int32_t GetTotalSpawnTime() const { return m_TotalSpawnTime; }
    int32_t GetRandomChanceSum() const { return m_RandomChanceSum; }

    B2Person* GetNorla() const;
    B2Person* GetCleaner() const;
    bool HasCleaner() const { return GetCleaner() != nullptr; }
    const std::vector<Qor2::SmartPtr<B2Person>>& GetPersons() const { return m_Persons; }

    // The heroine to the counter, the cleaner to a post, the entertainer home.
    void AllPeopleWalkIn();
    void QAllPeopleWalkIn();
    // Everybody but geese to a random exit.
    void AllPeopleWalkOut();
    void QAllPeopleWalkOut();
    // The staff's (heroine, cleaner, entertainer) walk time per cell; with
    // multipliers the heroine's and the cleaner's bought speed, the
    // heroine's difficulty and snow apply.
    void SetWalkTimes(int32_t baseMs, bool applyMultipliers);
    void UpdateWalkTimes(int32_t baseMs) { SetWalkTimes(baseMs, false); }
    // The person's walk time as SetWalkTimes gives it to the staff.
    void SetWalkTime(B2Person& person, int32_t baseMs, bool applyMultipliers) const;
    float GetSnowSpeedMultiplier() const { return m_SnowSpeedMultiplier; }
    void SetSnowSpeedMultiplier(float multiplier) { m_SnowSpeedMultiplier = multiplier; }

    // Its own task queue, then the records that are due.
    void Update(int32_t elapsedMs) override;

private:
    // Announces the next group shortly before it comes, and releases every
    // record whose time has come, while the day plays without a cut-scene.
    void ReleaseDueSpawns();
    void SpawnBonusCustomer();
    bool ReadSpawnEntry(const Qor2::PropertyNode& entry, int32_t reorderDefault, int32_t floor);
    void ReadGroupSize(const Qor2::PropertyNode& entry, SpawnDescription& record) const;
    void LoadCustomerPictures() const;

    B2Person* FindWorker(const std::string& type) const;
    void Place(B2Person* person, bool invisible);
    int32_t WalkTimeOf(const B2Person& person, int32_t baseMs, bool applyMultipliers, bool& staff) const;

    std::vector<Qor2::SmartPtr<B2Person>> m_Persons;
    std::vector<B2Person*> m_Workers;
    std::vector<Qor2::SmartPtr<CustomerGroup>> m_Groups;
    Qor2::GameNode* m_GroupNode;
    Qor2::GameNode* m_PeopleLayer = nullptr;
    Qor2::SmartPtr<Entertainer> m_Entertainer;
    std::deque<SpawnDescription> m_SpawnDescriptions;
    int32_t m_TotalSpawnTime = 0;
    std::vector<RandomCustomerType> m_RandomCustomerTypes;
    int32_t m_RandomChanceSum = 0;
    int32_t m_GroupCounter = 0;
    float m_SnowSpeedMultiplier = 1.0f;
};

inline constexpr Qor2::InstanceHandle<PeopleManager> g_PeopleManager {};
