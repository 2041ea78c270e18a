#pragma once
#include "engine/core/Factory.h"
#include "engine/core/RefCount.h"
#include "engine/core/GuiMethod.h"
#include "engine/scene/GameNode.h"

#include <boost/shared_ptr.hpp>

class ModifierLabelValue;

// A counter made from data: a label, and the value modifier that counts its
// number, configured by the node's keys. Once armed (SetDone(false)) it calls
// its owner's callback, with the ticker as the argument, the first time the
// shown value equals the target. The object factory's type "LabelTicker".
class LabelTicker : public Qor2::GameNode, public Qor2::iGuiMethod {
public:
    // Keys, all optional: "label" (the label's definition), "value" (start),
    // "target", "add", "interval", "time", "mul", "type" ("value", "tenfold",
    // "time"), "format" ("plain", "dot", "time"), "extra" (suffix), "sound"
    // with "soundsection" (tick sound).
    explicit LabelTicker(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~LabelTicker() override;

    void Update(int32_t elapsedMs) override;

    ModifierLabelValue* GetValueModifier() const { return m_Value.Get(); }
    // Set, the callback waits; cleared, it fires at the next arrival at the
    // target. A new target alone does not clear it.
    void SetDone(bool done) { m_Done = done; }
    bool IsDone() const { return m_Done; }

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void ReadKeys(const Qor2::PropertyNode& node);

    Qor2::SmartPtr<ModifierLabelValue> m_Value;
    bool m_Done = true;
};
