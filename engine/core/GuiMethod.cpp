/*
 * Holds an untyped target without owning it; Invoke without a function answers 0, which a caller
 * cannot tell from a function that returned 0.
 */
#include "engine/core/GuiMethod.h"

namespace Qor2 {

iGuiMethod::iGuiMethod(void* target, Function function)
    : m_Target(target)
    , m_Function(function)
{
}

int32_t iGuiMethod::Invoke(void* argument)
{
    return m_Function ? m_Function(m_Target, argument) : 0;
}

void iGuiMethod::InvokeIfSet(void* argument)
{
    if (m_Function)
        Invoke(argument);
}

void iGuiMethod::SetMethod(void* target, Function function)
{
    m_Target = target;
    m_Function = function;
}

} // namespace Qor2
