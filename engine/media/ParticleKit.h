#pragma once
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The particle kit: loads effect files, simulates their emitters and hands
// the particles, as batches of quads, to a drawing device its host supplies.
// The kit knows nothing of the engine's renderer; it reaches pixels only
// through the device.
//
// Effect files are XML property files:
//
//   <root>
//     <Vector id="textures">
//       <Texture name="glow" shape="soft" size="16"/>   shape: soft or disc
//     </Vector>
//     <Vector id="emitters">
//       <Emitter name="sparkle" texture="glow" blend="additive" seed="7"
//                burst="24" rate="0" duration="0" life="0.5" lifevariance="0.2"
//                speed="60" speedvariance="20" direction="-90" spread="360"
//                gravityx="0" gravityy="40" sizestart="6" sizeend="1"
//                colorstart="#FFFFE080" colorend="#00FF4000"/>
//     </Vector>
//   </root>
//
// Texture keys: "shape" (soft or disc) and "size" in pixels (1 to 256); the
// kit draws the pictures itself. Emitter keys: "burst" particles are born in the first step; "rate" more
// per second while the effect time is below "duration" (0: for as long as
// emission is on). Times in seconds, distances in pixels, angles in degrees
// (0 points right, -90 up), colours "#AARRGGBB". "blend" is one of normal,
// additive, multiply, copy, copycolor; "texture" names a texture of the
// file (none: untextured quads). "seed" makes every run of an emitter the
// same. Unknown keys are ignored; a file without emitters does not load.
namespace Qor2 {
namespace ParticleKit {

// One corner of a particle quad as the kit writes it, 28 bytes.
struct Vertex {
    float x;
    float y;
    float z;
    uint32_t reserved;
    // Alpha in the top byte, then blue, green, red (red in the low byte).
    uint32_t color;
    // 0..1 across the kit's texture.
    float u;
    float v;
};
static_assert(sizeof(Vertex) == 28, "devices read 28-byte kit vertices");

// Render states of IDevice::SetRenderFlag.
enum eRenderState : int32_t {
    RENDER_STATE_ALPHA_CHANNEL = 0,
};

// Blend operations and factors of IDevice::SetBlendMode.
enum eBlendOperation : int32_t {
    BLEND_OPERATION_NORMAL = 0,
    BLEND_OPERATION_MODULATE = 1,
    BLEND_OPERATION_REPLACE = 2,
    BLEND_OPERATION_ADD = 4,
};
enum eBlendFactor : int32_t {
    BLEND_FACTOR_COLOR = 0,
    BLEND_FACTOR_ALPHA = 1,
};

// Pixels the kit hands to the device for a texture: packed rows of 32-bit
// words with red in the low byte, green, blue, alpha in the top byte.
struct Bitmap {
    const uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

class IVertexBuffer {
public:
    virtual ~IVertexBuffer() = default;
    // Copies count bytes to the byte offset; answers 0.
    virtual int32_t Write(const void* source, uint32_t offset, uint32_t count) = 0;
};

// A texture the device made; the kit only holds and selects it.
class ITexture {
public:
    virtual ~ITexture() = default;
};

// What the host implements. Every operation answers 1 on success and 0 when
// it failed; objects handed out through an out pointer belong to the kit.
class IDevice {
public:
    virtual ~IDevice() = default;
    virtual int32_t SetRenderFlag(int32_t state, int32_t value) = 0;
    virtual int32_t SetBlendMode(int32_t operation, int32_t factor) = 0;
    virtual int32_t CreateVertexBuffer(IVertexBuffer** out, uint32_t vertexCount, uint32_t vertexSize) = 0;
    virtual int32_t CreateTexture(ITexture** out, const Bitmap* bitmap) = 0;
    virtual int32_t CreateBitmap(Bitmap** out, const uint32_t* pixels, int32_t width, int32_t height) = 0;
    // None draws untextured.
    virtual int32_t SetTexture(ITexture* texture) = 0;
    // Draws quadCount quads from the start of the buffer, four vertices
    // each: top left, top right, bottom right, bottom left.
    virtual int32_t RenderQuads(IVertexBuffer* vertices, int32_t quadCount) = 0;
};

struct TextureDefinition;
struct EmitterDefinition;
struct FileDefinition;
class Library;

// The textures of one file, shared with its emitters so that an emitter
// outliving its file draws untextured rather than from freed memory.
struct TextureSet {
    std::vector<std::unique_ptr<ITexture>> textures;
};

// One running emitter: its live particles and its emission bookkeeping.
class Emitter {
public:
    Emitter(boost::shared_ptr<const EmitterDefinition> definition, boost::shared_ptr<TextureSet> textures,
        int32_t textureIndex);
    ~Emitter();
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    // Ages the live particles by dt and moves them; the dead ones go.
    void Move(float time, float dt);
    // Births the particles due in (time - dt, time] at (x, y); nothing while
    // emission is off.
    void Emit(float time, float dt, float x, float y, float z, bool emitting);
    bool HasParticles() const { return !m_Particles.empty(); }
    int32_t GetParticleCount() const { return static_cast<int32_t>(m_Particles.size()); }
    // Draws the live particles through the library's device.
    void Render(Library& library) const;

private:
    struct Particle {
        float x;
        float y;
        float z;
        float velocityX;
        float velocityY;
        float age;
        float life;
    };

    void Birth(float x, float y, float z);
    float Random();
    float Spread(float centre, float variance);

    boost::shared_ptr<const EmitterDefinition> m_Definition;
    boost::shared_ptr<TextureSet> m_Textures;
    int32_t m_TextureIndex;
    std::vector<Particle> m_Particles;
    bool m_BurstDone = false;
    float m_RateCarry = 0.0f;
    uint32_t m_RandomState;
};

// One loaded effect file.
class File {
public:
    explicit File(boost::shared_ptr<const FileDefinition> definition);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    int32_t GetEmitterCount() const;
    // Empty out of range.
    std::string GetEmitterName(int32_t index) const;
    bool HasEmitter(const std::string& name) const;
    // Null for a name the file lacks. The caller owns the emitter.
    Emitter* CreateEmitter(const std::string& name) const;
    bool HasTextures() const { return !m_Textures->textures.empty(); }

private:
    friend class Library;

    boost::shared_ptr<const FileDefinition> m_Definition;
    boost::shared_ptr<TextureSet> m_Textures;
};

// The kit's entry point: holds the device and the one vertex buffer every
// emitter draws through. Files may load on any thread; texture creation and
// drawing take the library's lock, so they never meet inside the device.
class Library {
public:
    // Quads per batch: the vertex buffer holds four vertices for each.
    static constexpr uint32_t kBatchQuads = 512;
    static constexpr uint32_t kBatchVertices = 4 * kBatchQuads;

    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Keeps the device and makes the vertex buffer through it; false when
    // the device refused.
    bool Init(IDevice* device);
    // Drops the vertex buffer and forgets the device.
    void Shutdown();

    // Reads and checks the file; null when it cannot be read or holds no
    // emitter. The caller owns the file.
    File* LoadFile(const std::string& fileName);
    // Makes the file's textures through the device; false when one failed.
    bool CreateTextures(File& file);
    void ReleaseTextures(File& file);

private:
    friend class Emitter;

    std::mutex m_DeviceAccess;
    IDevice* m_Device = nullptr;
    std::unique_ptr<IVertexBuffer> m_VertexBuffer;
    // Where a batch is built before it is written to the vertex buffer.
    std::vector<Vertex> m_Batch;
};

} // namespace ParticleKit
} // namespace Qor2
