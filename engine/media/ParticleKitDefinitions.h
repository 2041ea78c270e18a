#pragma once
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Qor2 {

class PropertyNode;

namespace ParticleKit {

enum eTextureShape : int32_t {
    // White, fading from opaque at the centre to clear at the edge.
    TEXTURE_SHAPE_SOFT = 0,
    // A white disc with a one-pixel soft rim.
    TEXTURE_SHAPE_DISC = 1,
};

struct TextureDefinition {
    std::string name;
    int32_t shape = TEXTURE_SHAPE_SOFT;
    int32_t size = 16;
};

// Colours are kept as kit words: alpha high, then blue, green, red low.
struct EmitterDefinition {
    std::string name;
    std::string texture;
    int32_t blendOperation = 0;
    int32_t blendFactor = 1;
    uint32_t seed = 1;
    int32_t burst = 0;
    float rate = 0.0f;
    float duration = 0.0f;
    float life = 1.0f;
    float lifeVariance = 0.0f;
    float speed = 0.0f;
    float speedVariance = 0.0f;
    float direction = -90.0f;
    float spread = 0.0f;
    float gravityX = 0.0f;
    float gravityY = 0.0f;
    float sizeStart = 4.0f;
    float sizeEnd = 4.0f;
    uint32_t colorStart = 0xFFFFFFFFu;
    uint32_t colorEnd = 0xFFFFFFFFu;
};

struct FileDefinition {
    std::vector<TextureDefinition> textures;
    std::vector<boost::shared_ptr<const EmitterDefinition>> emitters;
};

// The parsed effect file; null when it cannot be read, is no property file
// or defines no emitter.
boost::shared_ptr<const FileDefinition> ReadEffectFile(const std::string& fileName);
// The same from a file already read into a store; the name is for log lines.
boost::shared_ptr<const FileDefinition> ReadEffectDefinition(const PropertyNode& store, const std::string& fileName);

// The texture's pixels, size x size kit words in packed rows.
std::vector<uint32_t> MakeTexturePixels(const TextureDefinition& texture);

// An "#AARRGGBB" (or "0x...") text as a kit word; fallback when unreadable.
uint32_t ParseKitColor(const std::string& text, uint32_t fallback);

// The index of the named texture; -1 when there is none.
int32_t FindTexture(const FileDefinition& file, const std::string& name);

} // namespace ParticleKit
} // namespace Qor2
