#pragma once
#include "engine/core/Instance.h"
#include "engine/core/RefCount.h"
#include "engine/scene/GameNode.h"
#include "game/world/Actor.h"

#include <cstdint>
#include <string>
#include <vector>

class B2Person;
class Norla;

// The level's registry of persons: it makes the heroine and the cleaner,
// persons by type for scripts, keeps every person of the day, sets the
// staff's walk speeds and sends everybody in or out at once. Persons are
// told apart by their actor type: "norla", "cleaner", and "goose" for one
// that never walks out. One per level (g_PeopleManager).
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
    // Lets go of the person and frees its waiting-line place (the person's
    // node stays where it is).
    void RemovePerson(B2Person* person);

    B2Person* GetNorla() const;
    B2Person* GetCleaner() const;
    bool HasCleaner() const { return GetCleaner() != nullptr; }
    const std::vector<Qor2::SmartPtr<B2Person>>& GetPersons() const { return m_Persons; }

    // The heroine to the counter, the cleaner to a post.
    void AllPeopleWalkIn();
    void QAllPeopleWalkIn();
    // Everybody but geese to a random exit.
    void AllPeopleWalkOut();
    void QAllPeopleWalkOut();
    // The staff's walk time per cell; with multipliers the heroine's and the
    // cleaner's bought speed, the heroine's difficulty and snow apply.
    void SetWalkTimes(int32_t baseMs, bool applyMultipliers);
    void UpdateWalkTimes(int32_t baseMs) { SetWalkTimes(baseMs, false); }
    float GetSnowSpeedMultiplier() const { return m_SnowSpeedMultiplier; }
    void SetSnowSpeedMultiplier(float multiplier) { m_SnowSpeedMultiplier = multiplier; }

    void Update(int32_t elapsedMs) override;

private:
    B2Person* FindWorker(const std::string& type) const;
    void Place(B2Person* person, bool invisible);
    int32_t WalkTimeOf(const B2Person& person, int32_t baseMs, bool applyMultipliers, bool& staff) const;

    std::vector<Qor2::SmartPtr<B2Person>> m_Persons;
    std::vector<B2Person*> m_Workers;
    Qor2::GameNode* m_PeopleLayer = nullptr;
    float m_SnowSpeedMultiplier = 1.0f;
};

inline constexpr Qor2::InstanceHandle<PeopleManager> g_PeopleManager {};
