#pragma once
#include "engine/core/QorVector.h"
#include "engine/gui/Label.h"

#include <cstdint>

namespace Qor2 {

// A label that shows its text as one child label per line and reveals the
// lines one after another, each growing from left to right as if typed.
// "delay" is the time between two line starts, "time" how long one line
// takes to appear. The object factory's type "TypeLabel".
class TypeLabel : public Label {
public:
    // The label's keys, then "delay" and "time"; a text from the definition
    // is typed like any later one.
    explicit TypeLabel(const boost::shared_ptr<PropertyNode>& node);
    ~TypeLabel() override;

    // Rebuilds the line labels and starts the reveal from nothing.
    void SetText(const UTF8String& text) override;
    void Update(int32_t elapsedMs) override;

    // Marks the line labels obsolete for the purge and forgets them.
    void ClearLineLabels();

    const QorVector<SmartPtr<Label>>& GetLineLabels() const { return m_LineLabels; }
    int32_t GetElapsed() const { return m_Elapsed; }
    int32_t GetDelay() const { return m_Delay; }
    int32_t GetTime() const { return m_Time; }
    bool IsFinished() const { return m_Finished; }

    static constexpr int32_t kDefaultDelay = 700;
    static constexpr int32_t kDefaultTime = 800;

    class _Factory : public Factory {
    public:
        BaseObject* Create(boost::shared_ptr<PropertyNode> node) override;
    };

private:
    QorVector<SmartPtr<Label>> m_LineLabels;
    int32_t m_Elapsed = 0;
    int32_t m_Delay = kDefaultDelay;
    int32_t m_Time = kDefaultTime;
    bool m_Finished = false;
};

} // namespace Qor2
