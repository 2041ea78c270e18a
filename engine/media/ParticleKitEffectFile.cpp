/*
 * Turns an effect's XML into the definitions emitters are built from, and computes the pixels of
 * its textures. ReadEffectFile fills a property store and passes it to ReadEffectDefinition, which
 * walks the texture and emitter nodes and reads them key by key. The small readers put a fallback
 * in for a missing or non-finite number, so a definition is complete whatever the file leaves out.
 * Finished emitters are shared as const objects. MakeTexturePixels needs no store, only a texture
 * definition whose size is at least 1.
 */
#include "engine/media/ParticleKitDefinitions.h"

#include "engine/core/ArchiveMode.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyTree.h"
#include "engine/media/ParticleKit.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Qor2 {
namespace ParticleKit {
namespace {

// Bounds that keep a hostile file from asking for endless work or memory.
constexpr int32_t kMaxTextureSize = 256;
constexpr int32_t kMaxBurst = 4096;
constexpr float kMaxRate = 10000.0f;

float ReadFloat(const PropertyNode& node, const char* key, float fallback)
{
    const boost::shared_ptr<AbstractProperty> value = node.GetProperty(key);
    if (!value)
        return fallback;
    const float number = value->GetFloat();
    // Infinity and NaN count as missing. Infinity would otherwise pass through ReadNonNegative,
    // whose only bound is at zero.
    return std::isfinite(number) ? number : fallback;
}

float ReadNonNegative(const PropertyNode& node, const char* key, float fallback)
{
    // A negative number becomes 0, not the fallback: a life of -2 reads as 0, while a missing life
    // stays 1.
    return std::max(0.0f, ReadFloat(node, key, fallback));
}

int32_t ReadInteger(const PropertyNode& node, const char* key, int32_t fallback, int32_t low, int32_t high)
{
    const boost::shared_ptr<AbstractProperty> value = node.GetProperty(key);
    if (!value)
        return fallback;
    // A double holds every int32_t exactly, and clamping comes before the cast because casting an
    // out-of-range double is undefined. The cast drops the fraction: with bounds 1 to 256, 16.9
    // gives 16 and 300 gives 256.
    const double number = value->ToDouble();
    if (!std::isfinite(number))
        return fallback;
    return static_cast<int32_t>(std::clamp(number, static_cast<double>(low), static_cast<double>(high)));
}

// Kit words hold red low and blue at bits 16-23, the file's text the other
// way round.
uint32_t SwapRedBlue(uint32_t word)
{
    // Alpha and green stay, the two outer colour bytes trade places: 0xFFFFE080 becomes
    // 0xFF80E0FF. Applying it twice restores the word.
    return (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
}

void ReadBlend(const std::string& word, EmitterDefinition& emitter)
{
    struct Pair {
        const char* word;
        int32_t operation;
        int32_t factor;
    };
    static const Pair kPairs[] = {
        { "normal", BLEND_OPERATION_NORMAL, BLEND_FACTOR_ALPHA },
        { "additive", BLEND_OPERATION_ADD, BLEND_FACTOR_ALPHA },
        { "multiply", BLEND_OPERATION_MODULATE, BLEND_FACTOR_ALPHA },
        { "copy", BLEND_OPERATION_REPLACE, BLEND_FACTOR_COLOR },
        { "copycolor", BLEND_OPERATION_MODULATE, BLEND_FACTOR_COLOR },
    };
    // The match is case-sensitive. An unknown or missing word leaves the definition's defaults,
    // operation 0 and factor 1, which are the same as "normal".
    for (const Pair& pair : kPairs) {
        if (word == pair.word) {
            emitter.blendOperation = pair.operation;
            emitter.blendFactor = pair.factor;
            return;
        }
    }
}

TextureDefinition ReadTexture(const PropertyNode& node)
{
    TextureDefinition texture;
    texture.name = node.GetPropertyString("name");
    // Any other word, or none, keeps the soft shape.
    if (node.GetPropertyString("shape") == "disc")
        texture.shape = TEXTURE_SHAPE_DISC;
    texture.size = ReadInteger(node, "size", texture.size, 1, kMaxTextureSize);
    return texture;
}

boost::shared_ptr<const EmitterDefinition> ReadEmitter(const PropertyNode& node)
{
    auto emitter = boost::make_shared<EmitterDefinition>();
    emitter->name = node.GetPropertyString("name");
    emitter->texture = node.GetPropertyString("texture");
    ReadBlend(node.GetPropertyString("blend"), *emitter);
    // The lower bound of 0 keeps the cast to unsigned from wrapping a negative seed into a huge
    // one.
    emitter->seed = static_cast<uint32_t>(ReadInteger(node, "seed", 1, 0, 0x7FFFFFFF));
    emitter->burst = ReadInteger(node, "burst", 0, 0, kMaxBurst);
    emitter->rate = std::min(kMaxRate, ReadNonNegative(node, "rate", 0.0f));
    emitter->duration = ReadNonNegative(node, "duration", 0.0f);
    emitter->life = ReadNonNegative(node, "life", emitter->life);
    emitter->lifeVariance = ReadNonNegative(node, "lifevariance", 0.0f);
    emitter->speed = ReadFloat(node, "speed", 0.0f);
    emitter->speedVariance = ReadNonNegative(node, "speedvariance", 0.0f);
    emitter->direction = ReadFloat(node, "direction", emitter->direction);
    emitter->spread = ReadNonNegative(node, "spread", 0.0f);
    emitter->gravityX = ReadFloat(node, "gravityx", 0.0f);
    emitter->gravityY = ReadFloat(node, "gravityy", 0.0f);
    emitter->sizeStart = ReadNonNegative(node, "sizestart", emitter->sizeStart);
    // Falls back to the start size just read, so it must come after it: a file with only sizestart
    // 6 gets 6 for both. colorend follows colorstart in the same way.
    emitter->sizeEnd = ReadNonNegative(node, "sizeend", emitter->sizeStart);
    emitter->colorStart = ParseKitColor(node.GetPropertyString("colorstart"), emitter->colorStart);
    emitter->colorEnd = ParseKitColor(node.GetPropertyString("colorend"), emitter->colorStart);
    return emitter;
}

} // namespace

uint32_t ParseKitColor(const std::string& text, uint32_t fallback)
{
    size_t start = 0;
    if (!text.empty() && text[0] == '#')
        start = 1;
    else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        start = 2;
    else
        return fallback;
    const std::string digits = text.substr(start);
    // The digits are checked first because strtoul would accept a sign and stop silently at a bad
    // character. Eight digits at most fit 32 bits. Shorter texts fill from the right, so "#FF0000"
    // is red with alpha 0.
    if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return fallback;
    const uint32_t argb = static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    return SwapRedBlue(argb);
}

int32_t FindTexture(const FileDefinition& file, const std::string& name)
{
    // With duplicate names the first texture wins.
    for (size_t i = 0; i < file.textures.size(); ++i) {
        if (file.textures[i].name == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

boost::shared_ptr<const FileDefinition> ReadEffectFile(const std::string& fileName)
{
    PropertyStore store;
    if (!store.LoadFile(fileName, ARCHIVE_FILE)) {
        DebugPrintf("Particle effect %s could not be read.\n", fileName.c_str());
        return nullptr;
    }
    return ReadEffectDefinition(store, fileName);
}

boost::shared_ptr<const FileDefinition> ReadEffectDefinition(const PropertyNode& store, const std::string& fileName)
{
    auto file = boost::make_shared<FileDefinition>();
    if (const boost::shared_ptr<PropertyVector> textures = store.GetPropertyVector("textures")) {
        for (int32_t i = 0; i < textures->GetCount(); ++i) {
            // Empty items are skipped, so a texture's index is its place in this list and not
            // necessarily in the file.
            if (const boost::shared_ptr<PropertyNode> node = textures->GetItemNode(i))
                file->textures.push_back(ReadTexture(*node));
        }
    }
    if (const boost::shared_ptr<PropertyVector> emitters = store.GetPropertyVector("emitters")) {
        for (int32_t i = 0; i < emitters->GetCount(); ++i) {
            const boost::shared_ptr<PropertyNode> node = emitters->GetItemNode(i);
            // Emitters are asked for by name, so one without a name is dropped. Duplicate names
            // are all kept.
            if (node && !node->GetPropertyString("name").empty())
                file->emitters.push_back(ReadEmitter(*node));
        }
    }
    if (file->emitters.empty()) {
        DebugPrintf("Particle effect %s defines no named emitter.\n", fileName.c_str());
        return nullptr;
    }
    return file;
}

std::vector<uint32_t> MakeTexturePixels(const TextureDefinition& texture)
{
    const int32_t size = texture.size;
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    // A size of at least 1 keeps the radius above zero for the division below.
    const float radius = 0.5f * static_cast<float>(size);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // Measured from the pixel's centre, which makes the picture symmetric: at size 16 the
            // offsets run from -7.5 to 7.5.
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float distance = std::sqrt(dx * dx + dy * dy);
            float alpha = 0.0f;
            if (texture.shape == TEXTURE_SHAPE_DISC) {
                // Opacity falls from 1 half a pixel inside the radius to 0 half a pixel outside
                // it, and is 0.5 on the radius itself.
                alpha = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            } else {
                // Corners lie beyond the radius. Without the cut at zero their negative falloff
                // would turn positive when squared and they would show. At size 16 the four middle
                // pixels are about 0.71 from the centre and get alpha 0.83, byte 212.
                const float falloff = std::max(0.0f, 1.0f - distance / radius);
                alpha = falloff * falloff;
            }
            // Adding 0.5 rounds to the nearest byte, and alpha 1 still ends at 255.
            const uint32_t alphaByte = static_cast<uint32_t>(alpha * 255.0f + 0.5f);
            // Clear pixels stay white too, so only alpha varies. White reads the same in either
            // channel order and needs no swap.
            pixels[static_cast<size_t>(y) * size + x] = (alphaByte << 24) | 0x00FFFFFFu;
        }
    }
    return pixels;
}

} // namespace ParticleKit
} // namespace Qor2
