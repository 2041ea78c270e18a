/*
 * Builds a label and a counting modifier from a node's keys and reports when the count arrives.
 * The constructor configures the modifier before hanging it on the ticker itself, so the base
 * update drives the count. Update then compares the shown value with the target and calls the
 * owner once for each arming.
 */
#include "game/shell/LabelTicker.h"

#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Label.h"
#include "game/shell/FactoryObjects.h"
#include "game/shell/ModifierLabelValue.h"
#include "game/shell/ResourceLookup.h"

namespace {

// The index of a word is stored directly as the modifier's enum value, so the order must match
// eCountingStyle, and eNumberForm below.
const char* const kCountingStyles[] = { "value", "tenfold", "time" };
const char* const kNumberForms[] = { "plain", "dot", "time" };

} // namespace

LabelTicker::LabelTicker(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::GameNode(node)
    , m_Value(new ModifierLabelValue(std::string()))
{
    // The modifier must not end at its target, so that a target set later makes it count again.
    m_Value->SetFinishOnTarget(false);
    if (node)
        ReadKeys(*node);
    AddModifier(m_Value.Get(), true);
}

LabelTicker::~LabelTicker() = default;

void LabelTicker::ReadKeys(const Qor2::PropertyNode& node)
{
    ModifierLabelValue& value = *m_Value;
    if (const auto definition = node.GetPropertyNode("label")) {
        if (Qor2::Label* label = CreateObjectOf<Qor2::Label>(definition, "A ticker's \"label\"")) {
            AddChild(label);
            value.SetLabel(label);
        }
    }
    // An absent key falls back to the modifier's own current setting, so the defaults are kept in
    // one place, in ModifierLabelValue.
    const auto readInteger = [&node](const char* key, int32_t fallback) {
        return node.HasProperty(key) ? Qor2::StringToInt(node.GetPropertyString(key)) : fallback;
    };
    value.SetStartValue(readInteger("value", value.GetStartValue()));
    value.SetTargetValue(readInteger("target", value.GetTargetValue()));
    value.SetAdd(readInteger("add", value.GetAdd()));
    value.SetInterval(readInteger("interval", value.GetInterval()));
    value.SetDuration(readInteger("time", value.GetDuration()));
    if (const auto mul = node.GetPropertyValue("mul"))
        value.SetMul(mul->GetFloat());
    value.SetCountingStyle(node.GetPropertyChoice("type", kCountingStyles, 3, value.GetCountingStyle()));
    value.SetNumberForm(node.GetPropertyChoice("format", kNumberForms, 3, value.GetNumberForm()));
    if (node.HasProperty("extra"))
        value.SetSuffix(node.GetPropertyString("extra"));
    if (node.HasProperty("sound"))
        value.SetTickSound(FindSound(node.GetPropertyString("sound"), node.GetPropertyString("soundsection")));
}

void LabelTicker::Update(int32_t elapsedMs)
{
    // Counting comes first, so an arrival is reported in the same frame.
    Qor2::GameNode::Update(elapsedMs);
    if (m_Done || m_Value->GetCurrentValue() != m_Value->GetTargetValue())
        return;
    // Set before the call, so that a callback can arm the ticker again with SetDone(false) without
    // that being overwritten.
    m_Done = true;
    InvokeIfSet(this);
}

Qor2::BaseObject* LabelTicker::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new LabelTicker(node);
}
