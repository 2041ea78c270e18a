// Which hooks a click on a game sprite is offered to, by the sprite's kind.
#include "game/script/ScriptManager.h"

#include "game/scriptkit/ScriptHooks.h"
#include "game/service/Appliance.h"
#include "game/service/B2Person.h"
#include "game/service/Customer.h"
#include "game/service/Entertainer.h"
#include "game/service/Product.h"
#include "game/service/Register.h"
#include "game/service/Table.h"
#include "game/service/Telephone.h"
#include "game/world/B2Object.h"

#include <initializer_list>
#include <vector>

namespace {

// The hooks in the order they are called, and the sprite as the class they
// receive it as.
struct ClickHooks {
    // An empty list means that no hook is offered the click.
    std::vector<const char*> names;
    ScriptArgument sprite;
};

// T decides the class the script sees. The argument is built once and shared by all the names, so
// a clicked table reaches the general object hook as a Table too.
template <class T> ClickHooks Offer(T& sprite, std::initializer_list<const char*> names)
{
    return ClickHooks { names, MakeScriptArgument(MakeCheckedRef(&sprite)) };
}

ClickHooks HooksOfObject(B2Object& object)
{
    // The first cast that succeeds decides, so an object gets the hooks of one kind only. A new
    // class derived from one of these must be tested before its base, or the base's branch takes
    // it.
    if (auto* appliance = dynamic_cast<Appliance*>(&object))
        return Offer(*appliance, { ScriptHooks::kOnClickObject, ScriptHooks::kOnClickAppliance });
    if (auto* till = dynamic_cast<Register*>(&object))
        return Offer(*till, { ScriptHooks::kOnClickObject, ScriptHooks::kOnClickRegister });
    if (auto* table = dynamic_cast<Table*>(&object))
        return Offer(*table, { ScriptHooks::kOnClickObject, ScriptHooks::kOnClickTable });
    if (auto* telephone = dynamic_cast<Telephone*>(&object))
        return Offer(*telephone, { ScriptHooks::kOnClickObject, ScriptHooks::kOnClickTelephone });
    // An object of no special kind still gets the general hook, as a plain B2Object.
    return Offer(object, { ScriptHooks::kOnClickObject });
}

// The order of the tests matters. A Customer whose type is "cleaner" gets the customer hooks,
// while an Entertainer of that type gets the cleaner hooks and is passed as a B2Person.
ClickHooks HooksOfPerson(B2Person& person)
{
    if (auto* customer = dynamic_cast<Customer*>(&person))
        return Offer(*customer, { ScriptHooks::kOnClickPerson, ScriptHooks::kOnClickCustomer });
    // The cleaner is a person of that type, whatever its class.
    if (person.GetType() == "cleaner")
        return Offer(person, { ScriptHooks::kOnClickPerson, ScriptHooks::kOnClickCleaner });
    if (auto* entertainer = dynamic_cast<Entertainer*>(&person))
        return Offer(*entertainer, { ScriptHooks::kOnClickPerson, ScriptHooks::kOnClickEntertainer });
    return Offer(person, { ScriptHooks::kOnClickPerson });
}

ClickHooks HooksOf(B2Sprite& sprite)
{
    if (auto* object = dynamic_cast<B2Object*>(&sprite))
        return HooksOfObject(*object);
    if (auto* person = dynamic_cast<B2Person*>(&sprite))
        return HooksOfPerson(*person);
    if (auto* product = dynamic_cast<Product*>(&sprite))
        return Offer(*product, { ScriptHooks::kOnClickProduct });
    // Any other sprite gets no names, so the loop in OnClickObject does not run and the click
    // counts as not handled.
    return ClickHooks();
}

} // namespace

bool ScriptManager::OnClickObject(B2Sprite& sprite)
{
    const ClickHooks hooks = HooksOf(sprite);
    bool handled = false;
    // The call stands left of the ||, so an earlier true cannot short-circuit it: if the general
    // hook answers true and the special one false, both have run and the result is true. Swapping
    // the operands would skip the later hooks.
    for (const char* name : hooks.names)
        handled = CallBoolHook(name, false, hooks.sprite) || handled;
    return handled;
}
