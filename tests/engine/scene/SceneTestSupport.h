#pragma once
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/Modifier.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace SceneTesting {

// A timed effect that writes what happens to it into a shared log: its
// start, every update with its elapsed time, cycle ends and its finish.
class LoggingModifier : public Qor2::ModifierFraction {
public:
    LoggingModifier(const std::string& name, int32_t duration, std::vector<std::string>* log = nullptr)
        : Qor2::ModifierFraction(duration)
        , m_Log(log)
    {
        SetName(name);
    }

    void Start() override
    {
        Write("start");
        Qor2::ModifierFraction::Start();
    }
    void Update(int32_t elapsedMs) override
    {
        Write("update " + std::to_string(elapsedMs));
        Qor2::ModifierFraction::Update(elapsedMs);
    }
    void Finish() override
    {
        Write("finish");
        Qor2::ModifierFraction::Finish();
    }
    void OnCycleEnd(bool last) override
    {
        Write(last ? "last cycle" : "cycle");
        ++(last ? lastCycleEnds : cycleEnds);
    }

    int32_t cycleEnds = 0;
    int32_t lastCycleEnds = 0;

private:
    void Write(const std::string& what)
    {
        if (m_Log)
            m_Log->push_back(GetName() + " " + what);
    }

    std::vector<std::string>* m_Log;
};

// A value moved from start to end as the fraction modifiers of the engine
// move theirs: the client's x.
class MoveXModifier : public Qor2::ModifierFraction {
public:
    MoveXModifier(float start, float end, int32_t duration)
        : Qor2::ModifierFraction(duration)
        , m_Start(start)
        , m_End(end)
    {
    }

    void Start() override
    {
        if (HasOption(Qor2::MODIFIER_START_FROM_CURRENT) && GetClient())
            m_Start = GetClient()->GetX();
    }
    void Update(int32_t elapsedMs) override
    {
        Qor2::ModifierFraction::Update(elapsedMs);
        if (HasJustEnded())
            return;
        Apply(m_Start + GetFraction() * (EndValue() - m_Start));
    }
    void Finish() override
    {
        Qor2::ModifierFraction::Finish();
        Apply(EndValue());
    }

private:
    float EndValue() const { return HasOption(Qor2::MODIFIER_RELATIVE) ? m_End + m_Start : m_End; }
    void Apply(float x)
    {
        if (GetClient())
            GetClient()->SetX(x);
    }

    float m_Start;
    float m_End;
};

// A node that writes every tick into a shared log.
class LoggingNode : public Qor2::GameNode {
public:
    LoggingNode(const std::string& name, std::vector<std::string>* log)
        : Qor2::GameNode(name)
        , m_Log(log)
    {
    }

    void Update(int32_t elapsedMs) override
    {
        m_Log->push_back(GetName() + " " + std::to_string(elapsedMs));
        if (onUpdate)
            onUpdate(*this);
    }

    std::function<void(LoggingNode&)> onUpdate;

private:
    std::vector<std::string>* m_Log;
};

} // namespace SceneTesting
