#pragma once
#include "engine/scene/GameNode.h"
#include "engine/scene/Modifier.h"

namespace Qor2 {

// Calls a member function of its client with a stored value once, when it
// starts (or when someone completes it first). A client of another class is
// left alone.
template <typename Client, typename Param> class ModifierMethodParamRef : public Modifier {
public:
    using Method = void (Client::*)(const Param&);

    ModifierMethodParamRef(Method method, const Param& param)
        : m_Method(method)
        , m_Param(param)
    {
    }

    void Start() override
    {
        Modifier::Start();
        Call();
    }

    void Finish() override
    {
        Call();
        Modifier::Finish();
    }

    void Update(int32_t) override
    {
        Call();
        SetFinishedBit();
    }

private:
    void Call()
    {
        if (m_Called)
            return;
        m_Called = true;
        if (Client* client = dynamic_cast<Client*>(GetClient()))
            (client->*m_Method)(m_Param);
    }

    Method m_Method;
    Param m_Param;
    bool m_Called = false;
};

} // namespace Qor2
