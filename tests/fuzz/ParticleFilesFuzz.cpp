#include "engine/core/PropertyStore.h"
#include "engine/media/ParticleKit.h"
#include "engine/media/ParticleKitDefinitions.h"
#include "platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Arbitrary bytes as a particle effect file: it is read, its textures are
// drawn and every emitter runs for a simulated second. None may crash, hang
// or leak, whatever the bytes are.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Qor2::Platform::SetLogSink([](const std::string&) {}), true);
    (void)quiet;
    Qor2::PropertyStore store;
    if (!store.ParseText(std::string(reinterpret_cast<const char*>(data), size), "fuzz input"))
        return 0;
    const auto definition = Qor2::ParticleKit::ReadEffectDefinition(store, "fuzz input");
    if (!definition)
        return 0;
    for (const Qor2::ParticleKit::TextureDefinition& texture : definition->textures)
        Qor2::ParticleKit::MakeTexturePixels(texture);
    const Qor2::ParticleKit::File file(definition);
    for (int32_t index = 0; index < file.GetEmitterCount(); ++index) {
        std::unique_ptr<Qor2::ParticleKit::Emitter> emitter(file.CreateEmitter(file.GetEmitterName(index)));
        if (!emitter)
            continue;
        const float step = 0.1f;
        for (float time = step; time <= 1.0f; time += step) {
            emitter->Emit(time, step, 10.0f, 20.0f, 0.0f, true);
            emitter->Move(time, step);
        }
    }
    return 0;
}
