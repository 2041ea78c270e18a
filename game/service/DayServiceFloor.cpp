/*
 * Builds the managers a day's service needs and gives the rest of the game one DayService object
 * through which to reach them. Each Create method makes a manager and registers it as the
 * instance; all but the icon manager are also attached to a node passed in by the caller. The
 * later calls hold no pointers of their own: they go through the global instances and test them
 * for null first, so they do nothing, or return a plain default, when a manager is absent.
 */
#include "game/service/DayServiceFloor.h"

#include "engine/core/PropertyTree.h"
#include "game/service/B2Person.h"
#include "game/service/Entertainer.h"
#include "game/service/IconManager.h"
#include "game/service/ObjectManager.h"
#include "game/service/PeopleManager.h"
#include "game/service/ProductManager.h"
#include "game/service/QueueManager.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/GameConstants.h"
#include "game/world/Grid.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A walking factor this close to 1 is none.
constexpr float kNeutralFactorTolerance = 0.001f;

class ServiceFloor final : public DayService {
public:
    IconManager* CreateIconManager() override
    {
        auto* icons = new IconManager();
        IconManager::SetInstance(icons);
        return icons;
    }

    // Without a layout the queue manager is still created and registered, just with nothing read
    // into it.
    QueueManager* CreateQueueManager(const Qor2::PropertyNode* layout, Qor2::GameNode* managers) override
    {
        auto* queues = new QueueManager();
        QueueManager::SetInstance(queues);
        if (layout)
            queues->ReadLayout(*layout);
        if (GetConstantBool("SHOW_DEBUG_GRID"))
            queues->RenderDebug();
        Qor2::GameNode::SetParent(queues, managers);
        return queues;
    }

    ProductManager* CreateProductManager(Qor2::GameNode* managers) override
    {
        auto* products = new ProductManager();
        ProductManager::SetInstance(products);
        Qor2::GameNode::SetParent(products, managers);
        const BrunchleyPlayer* player = GetCurrentPlayer();
        // The file name follows the restaurant index: restaurant 3 loads cookbook3, and having no
        // player loads cookbook0.
        products->LoadCookbook("cookbook" + std::to_string(player ? player->GetCurrentRestaurantIndex() : 0));
        return products;
    }

    ObjectManager* CreateObjectManager(const Qor2::PropertyNode* layout, Qor2::GameNode* objectLayer,
        Qor2::GameNode* rugLayer, Qor2::GameNode* managers) override
    {
        auto* objects = new ObjectManager();
        // Registered before the presets are loaded, so code run by the loading can already reach
        // the instance.
        ObjectManager::SetInstance(objects);
        if (layout)
            objects->LoadPresets(*layout, objectLayer, rugLayer);
        Qor2::GameNode::SetParent(objects, managers);
        return objects;
    }

    PeopleManager* CreatePeopleManager(Qor2::GameNode* world, Qor2::GameNode* managers) override
    {
        auto* people = new PeopleManager();
        PeopleManager::SetInstance(people);
        Qor2::GameNode::SetParent(people, managers);
        // Setup comes last, when the manager is both registered and attached to its parent.
        people->Setup(world);
        return people;
    }

    WorkerTray* CreateWorkerTray(Qor2::GameNode* screen) override
    {
        auto* tray = new WorkerTray();
        WorkerTray::SetInstance(tray);
        tray->SetPosition(GetConstantFloat("WORKERTRAY_X"), GetConstantFloat("WORKERTRAY_Y"));
        Qor2::GameNode::SetParent(tray, screen);
        return tray;
    }

    // The static type of the pointer selects which instance is released, so a caller must pass a
    // typed pointer; a bare nullptr would be ambiguous among these overloads.
    void Release(IconManager* ours) override { Qor2::iInstance<IconManager>::ReleaseInstanceIf(ours); }
    void Release(QueueManager* ours) override { Qor2::iInstance<QueueManager>::ReleaseInstanceIf(ours); }
    void Release(ProductManager* ours) override { Qor2::iInstance<ProductManager>::ReleaseInstanceIf(ours); }
    void Release(ObjectManager* ours) override { Qor2::iInstance<ObjectManager>::ReleaseInstanceIf(ours); }
    void Release(PeopleManager* ours) override { Qor2::iInstance<PeopleManager>::ReleaseInstanceIf(ours); }
    void Release(WorkerTray* ours) override { Qor2::iInstance<WorkerTray>::ReleaseInstanceIf(ours); }

    void SetDefaultWalkTimes(PeopleManager& people) override
    {
        people.SetWalkTimes(GetConstantInteger("PEOPLE_DEFAULT_WALK_SPEED"), true);
    }

    // Multiplies the current time per node, so calls build on each other: 400 with 0.5 becomes
    // 200, then 100. A factor above 1 makes her slower.
    void ScaleHeroineWalk(float multiplier) override
    {
        B2Person* heroine = Heroine();
        if (!heroine)
            return;
        // A factor of 1 is a reset to the default time, which discards earlier scaling, and not a
        // multiplication that changes nothing.
        if (std::fabs(multiplier - 1.0f) <= kNeutralFactorTolerance) {
            heroine->SetWalkTimePerNode(GetConstantInteger("PEOPLE_DEFAULT_WALK_SPEED"));
            return;
        }
        const float scaled = std::trunc(static_cast<float>(heroine->GetWalkTimePerNode()) * multiplier);
        // 2147483520 is the largest float below the int limit. Anything at or above it becomes
        // INT32_MAX, since converting a float outside the int range is undefined; negative results
        // become 0.
        heroine->SetWalkTimePerNode(scaled >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(std::max(scaled, 0.0f)));
    }

    Actor* GetHeroine() const override { return Heroine(); }

    // Returns true only if the walk was queued. A busy heroine is not interrupted and gets no task
    // for later.
    bool SendHeroineToCounter() override
    {
        B2Person* heroine = Heroine();
        GridNode* place = g_Grid ? g_Grid->GetCounterNode() : nullptr;
        if (!heroine || !place || !heroine->IsIdle())
            return false;
        heroine->QWalkToNodeTask(place, true);
        return true;
    }

    bool DeselectEntertainer() override
    {
        Entertainer* entertainer = g_PeopleManager ? g_PeopleManager->GetEntertainer() : nullptr;
        return entertainer && entertainer->Deselect();
    }

    void RemovePerson(B2Person* person) override
    {
        if (person && g_PeopleManager)
            g_PeopleManager->RemovePerson(person);
    }

    // No people manager, or an empty list, counts as empty. With a single goose left the answer is
    // true if geeseStay is set and false otherwise; any other person makes it false.
    bool IsRestaurantEmpty(bool geeseStay) const override
    {
        if (!g_PeopleManager)
            return true;
        const std::vector<Qor2::SmartPtr<B2Person>>& persons = g_PeopleManager->GetPersons();
        return std::all_of(persons.begin(), persons.end(),
            [geeseStay](const Qor2::SmartPtr<B2Person>& person) { return geeseStay && person->GetType() == "goose"; });
    }

    bool OnTrayClick(float x, float y) override { return g_WorkerTray && g_WorkerTray->OnClick(x, y); }

    void ClearProducts() override
    {
        if (g_ProductManager)
            g_ProductManager->Clear();
    }

private:
    // Looked up afresh on each call, so no pointer to her outlives the people manager here.
    // Callers must handle null.
    static B2Person* Heroine() { return g_PeopleManager ? g_PeopleManager->GetNorla() : nullptr; }
};

} // namespace

// The object is created on the first call and shared by all callers. It has no data members, so
// nothing carries over in it from one day to the next.
DayService& GetServiceFloor()
{
    static ServiceFloor floor;
    return floor;
}
