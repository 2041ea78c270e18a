/*
 * Shared helpers with which the start-up scenes look up their data and build their timed chains. A
 * lookup that fails reports the name and answers null, an empty list or 0 ms, which the helpers
 * further down accept. The chain helpers append to one node's modifier list, and a delay until
 * another modifier ties the chain to a step elsewhere.
 */
#include "game/scenes/StartupScenes.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/PropertyTree.h"
#include "engine/media/ParticleEffect.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundStream.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/shell/FactoryObjects.h"
#include "game/shell/ModifierChain.h"

#include <boost/pointer_cast.hpp>

namespace {

// The drawing state's filled, untextured shape.
constexpr int32_t kDrawModeSolid = 1;

} // namespace

Qor2::ParticleEffect* CreateStartupEffect(const std::string& name)
{
    Qor2::ParticleEffect* effect = CreateBlueprintOf<Qor2::ParticleEffect>(name);
    if (!effect)
        ReportMissingSceneData("The particle blueprint " + name);
    return effect;
}

boost::shared_ptr<Qor2::PropertyVector> FindStartupVector(const std::string& name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    boost::shared_ptr<Qor2::PropertyVector> vector = constants ? constants->GetVector(name) : nullptr;
    // An empty vector counts as missing, so a caller that gets a vector can rely on at least one
    // item.
    if (!vector || vector->GetCount() == 0) {
        ReportMissingSceneData("The constant " + name);
        return nullptr;
    }
    return vector;
}

std::vector<int32_t> ReadStartupDurations(const std::string& name)
{
    std::vector<int32_t> durations;
    const boost::shared_ptr<Qor2::PropertyVector> vector = FindStartupVector(name);
    // A missing constant leaves the vector null, which ends the loop at once and gives an empty
    // list.
    for (int32_t i = 0; vector && i < vector->GetCount(); ++i) {
        // An item without a readable number still adds a 0, so the later entries keep their index:
        // 500, an unreadable item and -20 become 500, 0, 0.
        int32_t value = 0;
        if (const boost::shared_ptr<Qor2::PropertyValue> item = vector->GetItemValue(i))
            value = item->GetNumberValue();
        else if (const boost::shared_ptr<Qor2::PropertyNode> node = vector->GetItemNode(i))
            value = node->GetPropertyValue("value") ? node->GetPropertyValue("value")->GetNumberValue() : 0;
        // A negative time would run the chain backwards; it counts as none.
        durations.push_back(value > 0 ? value : 0);
    }
    return durations;
}

int32_t DurationAt(const std::vector<int32_t>& durations, size_t index)
{
    // The index is unsigned, so the upper bound is the only one to test; with three entries, index
    // 3 gives 0.
    return index < durations.size() ? durations[index] : 0;
}

void FillShape(Qor2::Sprite& sprite, uint32_t argb)
{
    // The top byte is the alpha: 0xFF000000 is opaque black.
    sprite.SetColor(argb);
    sprite.SetDrawMode(kDrawModeSolid);
}

Qor2::Modifier* AppendDelay(Qor2::GameNode& node, int32_t ms)
{
    // The result can be handed to AppendDelayUntil, to make another node's chain wait for this
    // step.
    return AppendModifier(node, new Qor2::ModifierDelay(ms), Qor2::MODIFIER_BLOCKING);
}

void AppendDelayUntil(Qor2::GameNode& node, Qor2::Modifier* modifier)
{
    // Without a modifier nothing is appended, so the chain goes straight on instead of waiting for
    // a step that was never made.
    if (modifier)
        AppendModifier(node, new Qor2::ModifierDelay(modifier), Qor2::MODIFIER_BLOCKING);
}

Qor2::Modifier* AppendFade(Qor2::GameNode& node, float alpha, int32_t ms, uint32_t options)
{
    // The options go through as given; the default 0 does not set the blocking flag, so a caller
    // whose later steps must wait for the fade passes MODIFIER_BLOCKING.
    return AppendModifier(node, new Qor2::ModifierAlpha(alpha, ms), options);
}

void PlayStartupMusic(const std::string& name)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    const boost::shared_ptr<Qor2::SoundManager> sound = Qor2::AppSoundManager();
    if (!resources || !sound)
        return;
    // The cast also gives null for a resource that is no sound stream, which is then reported like
    // a missing one.
    const auto stream = boost::dynamic_pointer_cast<Qor2::SoundStream>(resources->GetResourceData(name, "music"));
    if (!stream) {
        ReportMissingSceneData("The music " + name + " of section music");
        return;
    }
    sound->PlayMusic(stream, false, Qor2::kMusicModeOnce);
}
