/*
 * Routes a person's overridable events and queries to script hooks. An override passes a helper
 * the script function's name, a lambda that runs the B2Person version, and any hook arguments. The
 * lambda's qualified call bypasses virtual dispatch, so it can't re-enter the override.
 */
#include "game/script/bindings/B2PersonWrapper.h"

std::string B2PersonWrapper::CalcImageName(const std::string& name)
{
    return TextHook(
        "calcImageName", [this, &name] { return B2Person::CalcImageName(name); }, name);
}

void B2PersonWrapper::OnPlace()
{
    VoidHook("onPlace", [this] { B2Person::OnPlace(); });
}

void B2PersonWrapper::OnSit()
{
    VoidHook("onSit", [this] { B2Person::OnSit(); });
}

void B2PersonWrapper::OnStand()
{
    VoidHook("onStand", [this] { B2Person::OnStand(); });
}

void B2PersonWrapper::OnPay()
{
    VoidHook("onPay", [this] { B2Person::OnPay(); });
}

std::string B2PersonWrapper::CalcLegsName()
{
    return TextHook("calcLegsName", [this] { return B2Person::CalcLegsName(); });
}

bool B2PersonWrapper::AcceptTask(B2Task* task) const
{
    return BoolHook(
        "acceptTask", [this, task] { return B2Person::AcceptTask(task); }, TaskArgument(task));
}
