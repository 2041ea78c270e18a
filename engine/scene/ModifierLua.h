#pragma once
#include "engine/core/RefCount.h"
#include "engine/scene/Modifier.h"

#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class GameNode;
class LuaState;

// Calls a script function of the engine's script state once, with its
// client's script table: in its first step, or when completed early.
class ModifierLuaFunction : public Modifier {
public:
    // Takes over a registry reference (LUA_REFNIL, -1, for nil) of the
    // application's script state.
    explicit ModifierLuaFunction(int32_t reference);
    ~ModifierLuaFunction() override;

    void Finish() override;
    void Update(int32_t elapsedMs) override;
    std::string ToStringList() const override;

    // Calls the function in protected mode with "debug.traceback" as the
    // message handler; true when it answered a true value. A failed call is
    // reported once in a message box and counts as false.
    bool CallFunction();

    int32_t GetReference() const { return m_Reference; }

private:
    int32_t m_Reference;
    // The reference belongs to this state; once it is gone there is
    // nothing to call or release.
    boost::weak_ptr<LuaState> m_State;
};

// Calls its script function every step for as long as it answers true.
class ModifierLuaFunctionDelay : public ModifierLuaFunction {
public:
    explicit ModifierLuaFunctionDelay(int32_t reference);
    ~ModifierLuaFunctionDelay() override;

    void Update(int32_t elapsedMs) override;
};

// Sends a named command to a node once, in its first step. It keeps the
// target and the node it reports as the sender alive until then.
class ModifierLuaSendCommand : public Modifier {
public:
    ModifierLuaSendCommand(GameNode* target, const std::string& command, GameNode* parameter);
    ~ModifierLuaSendCommand() override;

    void Finish() override;
    void Update(int32_t elapsedMs) override;
    std::string ToStringList() const override;

    GameNode* GetTarget() const { return m_Target.Get(); }
    GameNode* GetParameter() const { return m_Parameter.Get(); }
    const std::string& GetCommand() const { return m_Command; }

private:
    SmartPtr<GameNode> m_Target;
    std::string m_Command;
    SmartPtr<GameNode> m_Parameter;
};

} // namespace Qor2
