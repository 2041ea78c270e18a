#pragma once
#include <cstdint>

namespace Qor2 {

class TaskManager;

// A piece of per-frame work. The task manager starts it before its first
// update, ticks it every frame while it is enabled and active, and drops it
// once it declares itself finished.
class iTask {
public:
    virtual ~iTask() = default;

    virtual void Start() { }
    virtual void Update(int32_t elapsedMs) { (void)elapsedMs; }
    virtual void Stop() { }
    virtual void SetEnabled(bool enabled) { m_Enabled = enabled; }

    bool IsEnabled() const { return m_Enabled; }
    bool IsFinished() const { return m_Finished; }
    // True from AddTask until RemoveTask or Clear: the task is running.
    bool IsActive() const { return m_Active; }
    bool IsStarted() const { return m_Started; }

protected:
    // The task manager drops a finished task at its next tick, without Stop.
    void SetFinished(bool finished) { m_Finished = finished; }

private:
    friend class TaskManager;

    bool m_Enabled = true;
    bool m_Finished = false;
    bool m_Active = false;
    bool m_Started = false;
};

} // namespace Qor2
