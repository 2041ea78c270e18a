#pragma once
class Actor;
class B2Person;
class IconManager;
class ObjectManager;
class PeopleManager;
class ProductManager;
class QueueManager;
class WorkerTray;

namespace Qor2 {
class GameNode;
class PropertyNode;
} // namespace Qor2

// What the level and the world's tasks ask of the day's service (the product
// pictures, waiting lines, products, objects, people and the heroine's tray);
// the program sets the service floor's when it starts. The level has each
// manager made at its place in its own order: made, made the day's one and
// hung under the given layer of the level; Release lets go of one when it is
// still the day's one.
class DayService {
public:
    virtual IconManager* CreateIconManager() = 0;
    virtual QueueManager* CreateQueueManager(const Qor2::PropertyNode* layout, Qor2::GameNode* managers) = 0;
    virtual ProductManager* CreateProductManager(Qor2::GameNode* managers) = 0;
    // The layout's presets under the object layer, the tables' rugs under the rug layer.
    virtual ObjectManager* CreateObjectManager(const Qor2::PropertyNode* layout, Qor2::GameNode* objectLayer,
        Qor2::GameNode* rugLayer, Qor2::GameNode* managers)
        = 0;
    // The day's people walk in the world layer.
    virtual PeopleManager* CreatePeopleManager(Qor2::GameNode* world, Qor2::GameNode* managers) = 0;
    virtual WorkerTray* CreateWorkerTray(Qor2::GameNode* screen) = 0;
    virtual void Release(IconManager* ours) = 0;
    virtual void Release(QueueManager* ours) = 0;
    virtual void Release(ProductManager* ours) = 0;
    virtual void Release(ObjectManager* ours) = 0;
    virtual void Release(PeopleManager* ours) = 0;
    virtual void Release(WorkerTray* ours) = 0;

    // The staff of the day walk at the default speed, scaled by what was bought.
    virtual void SetDefaultWalkTimes(PeopleManager& people) = 0;
    // The heroine's walk scaled by the bought factor; a factor of about 1 is
    // her plain walk again. Nothing without a heroine.
    virtual void ScaleHeroineWalk(float multiplier) = 0;
    // The day's heroine; null without one.
    virtual Actor* GetHeroine() const = 0;
    // The idle heroine walks to the counter and waits there unless work
    // comes up; false when nobody goes.
    virtual bool SendHeroineToCounter() = 0;
    // A selected entertainer lets go of its selection, when it can; true
    // when it did.
    virtual bool DeselectEntertainer() = 0;
    // The person is no longer one of the day's people.
    virtual void RemovePerson(B2Person* person) = 0;
    // Nobody is left in the restaurant (geese aside when they stay).
    virtual bool IsRestaurantEmpty(bool geeseStay) const = 0;
    // A click on the heroine's tray; true when it took the click.
    virtual bool OnTrayClick(float x, float y) = 0;
    // The day's products let go of at its end.
    virtual void ClearProducts() = 0;

protected:
    ~DayService() = default;
};

// The day's service; null until the program sets it.
DayService* GetDayService();
// Set by the program when it starts.
void SetDayService(DayService* service);
