#pragma once
#include <cstdint>

namespace Qor2 {

// A call-back holder: a target and a free function called with the target
// and one argument. Buttons report their clicks through it, dialogs their
// results, and modifiers their ends.
class iGuiMethod {
public:
    using Function = int32_t (*)(void* target, void* argument);

    iGuiMethod() = default;
    iGuiMethod(void* target, Function function);
    virtual ~iGuiMethod() = default;

    // Calls the function with the target and the argument; answers its result.
    virtual int32_t Invoke(void* argument);
    // Invoke, only when a function is set.
    virtual void InvokeIfSet(void* argument);

    void SetMethod(void* target, Function function);
    void* GetTarget() const { return m_Target; }
    Function GetFunction() const { return m_Function; }

private:
    void* m_Target = nullptr;
    Function m_Function = nullptr;
};

} // namespace Qor2
