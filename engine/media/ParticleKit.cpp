/*
 * Simulates particles and draws them as textured quads through an abstract device. A Library holds
 * the device, one vertex buffer and the batch array; a File holds a definition and its textures
 * and creates Emitters, which share both. For each frame Move ages the particles, Emit adds new
 * ones and Render sends them out in batches. Init must succeed before anything is drawn, and the
 * library's mutex guards the device, the buffer and the texture sets.
 */
#include "engine/media/ParticleKit.h"

#include "engine/media/ParticleKitDefinitions.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Qor2 {
namespace ParticleKit {
namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
constexpr float kRateTolerance = 1e-4f;

uint32_t LerpChannel(uint32_t from, uint32_t to, int32_t shift, float t)
{
    const float a = static_cast<float>((from >> shift) & 0xFFu);
    const float b = static_cast<float>((to >> shift) & 0xFFu);
    // Adding 0.5 rounds to the nearest step: halfway from 0 to 255 is 127.5 and gives 128. With t
    // from 0 to 1 the result stays within its byte and cannot spill into the next channel.
    return static_cast<uint32_t>(a + (b - a) * t + 0.5f) << shift;
}

uint32_t LerpColor(uint32_t from, uint32_t to, float t)
{
    return LerpChannel(from, to, 24, t) | LerpChannel(from, to, 16, t) | LerpChannel(from, to, 8, t)
        | LerpChannel(from, to, 0, t);
}

} // namespace

// An xorshift state of 0 would stay 0 forever, so a seed of 0 is replaced by 1.
Emitter::Emitter(
    boost::shared_ptr<const EmitterDefinition> definition, boost::shared_ptr<TextureSet> textures, int32_t textureIndex)
    : m_Definition(std::move(definition))
    , m_Textures(std::move(textures))
    , m_TextureIndex(textureIndex)
    , m_RandomState(m_Definition->seed ? m_Definition->seed : 1u)
{
}

Emitter::~Emitter() = default;

// A small xorshift generator of its own, so that every run of an effect
// looks the same whatever else draws random numbers.
float Emitter::Random()
{
    m_RandomState ^= m_RandomState << 13;
    m_RandomState ^= m_RandomState >> 17;
    m_RandomState ^= m_RandomState << 5;
    // The low 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(m_RandomState & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// The variance reaches to both sides: centre 10 with variance 2 gives values from 8 to about 12,
// and a random number of 0.25 gives 9.
float Emitter::Spread(float centre, float variance)
{
    return centre + variance * (2.0f * Random() - 1.0f);
}

void Emitter::Move(float, float dt)
{
    const EmitterDefinition& definition = *m_Definition;
    for (Particle& particle : m_Particles) {
        particle.age += dt;
        // The velocity changes before the position uses it. From rest, with gravity 100 and a step
        // of 0.1, the speed becomes 10 and the particle already moves by 1.
        particle.velocityX += definition.gravityX * dt;
        particle.velocityY += definition.gravityY * dt;
        particle.x += particle.velocityX * dt;
        particle.y += particle.velocityY * dt;
    }
    // Particles are dropped as soon as their age reaches their life; the others keep their order,
    // and with it the order in which they are drawn.
    m_Particles.erase(std::remove_if(m_Particles.begin(), m_Particles.end(),
                          [](const Particle& particle) { return particle.age >= particle.life; }),
        m_Particles.end());
}

void Emitter::Emit(float time, float dt, float x, float y, float z, bool emitting)
{
    if (!emitting)
        return;
    const EmitterDefinition& definition = *m_Definition;
    // The burst comes once, in the first call that emits, whatever the time is. An emitter that
    // starts disabled gives its burst when it is enabled.
    if (!m_BurstDone) {
        m_BurstDone = true;
        for (int32_t i = 0; i < definition.burst; ++i)
            Birth(x, y, z);
    }
    if (definition.rate <= 0.0f)
        return;
    // Only the part of the step inside the emission time counts.
    float span = dt;
    // With duration 1, time 1.05 and a step of 0.1, the span is 1 - 0.95 = 0.05. After the end it
    // turns negative and the check below leaves.
    if (definition.duration > 0.0f)
        span = std::min(time, definition.duration) - std::max(0.0f, time - dt);
    if (span <= 0.0f)
        return;
    // The tolerance keeps rounding from losing a birth (10 per second for
    // 0.2 s must give 2).
    m_RateCarry += definition.rate * span;
    // The fraction left over is kept for later steps. At 15 per second and steps of 0.1 s, the
    // first step gives one birth and carries 0.5, and the second reaches 2 and gives two.
    while (m_RateCarry >= 1.0f - kRateTolerance) {
        m_RateCarry -= 1.0f;
        Birth(x, y, z);
    }
}

void Emitter::Birth(float x, float y, float z)
{
    const EmitterDefinition& definition = *m_Definition;
    // All three numbers are drawn before the life is checked, so a birth that is dropped uses up
    // as much of the random sequence as any other.
    const float life = Spread(definition.life, definition.lifeVariance);
    const float speed = Spread(definition.speed, definition.speedVariance);
    // The spread is the full width of the cone, hence the half: direction 90 with spread 30 gives
    // angles from 75 to 105 degrees.
    const float angle = Spread(definition.direction, 0.5f * definition.spread) * kDegreesToRadians;
    // A life of 0 or less makes no particle, which also keeps Render from dividing the age by 0.
    if (life <= 0.0f)
        return;
    m_Particles.push_back(Particle { x, y, z, speed * std::cos(angle), speed * std::sin(angle), 0.0f, life });
}

void Emitter::Render(Library& library) const
{
    if (m_Particles.empty())
        return;
    // The lock is held for the whole drawing, so the device, the buffer, the batch array and the
    // textures cannot be replaced or released between batches.
    std::lock_guard<std::mutex> lock(library.m_DeviceAccess);
    IDevice* device = library.m_Device;
    IVertexBuffer* buffer = library.m_VertexBuffer.get();
    if (!device || !buffer)
        return;
    const EmitterDefinition& definition = *m_Definition;
    ITexture* texture = nullptr;
    // An index outside the set, as after the textures were released, leaves the texture null, and
    // the particles are drawn without one.
    if (m_TextureIndex >= 0 && static_cast<size_t>(m_TextureIndex) < m_Textures->textures.size())
        texture = m_Textures->textures[static_cast<size_t>(m_TextureIndex)].get();
    device->SetRenderFlag(RENDER_STATE_ALPHA_CHANNEL, 1);
    device->SetBlendMode(definition.blendOperation, definition.blendFactor);
    if (!device->SetTexture(texture))
        return;
    Vertex* batch = library.m_Batch.data();
    size_t next = 0;
    while (next < m_Particles.size()) {
        const size_t count = std::min<size_t>(Library::kBatchQuads, m_Particles.size() - next);
        for (size_t i = 0; i < count; ++i) {
            const Particle& particle = m_Particles[next + i];
            const float t = std::min(1.0f, particle.age / particle.life);
            // The size follows the age: from 10 to 20, a particle at half its life has size 15 and
            // reaches 7.5 to each side of its centre.
            const float half = 0.5f * (definition.sizeStart + (definition.sizeEnd - definition.sizeStart) * t);
            const uint32_t color = LerpColor(definition.colorStart, definition.colorEnd, t);
            Vertex* quad = batch + 4 * i;
            // The corners go round the quad in order, as the device's triangles 0, 1, 2 and 0, 2,
            // 3 expect.
            quad[0] = Vertex { particle.x - half, particle.y - half, particle.z, 0, color, 0.0f, 0.0f };
            quad[1] = Vertex { particle.x + half, particle.y - half, particle.z, 0, color, 1.0f, 0.0f };
            quad[2] = Vertex { particle.x + half, particle.y + half, particle.z, 0, color, 1.0f, 1.0f };
            quad[3] = Vertex { particle.x - half, particle.y + half, particle.z, 0, color, 0.0f, 1.0f };
        }
        // Each batch overwrites the same buffer from its start, so the device has to take the
        // vertices over before RenderQuads returns.
        buffer->Write(batch, 0, static_cast<uint32_t>(4 * count * sizeof(Vertex)));
        if (!device->RenderQuads(buffer, static_cast<int32_t>(count)))
            return;
        next += count;
    }
}

// The texture set is created empty and stays the same object for the file's life. Loading and
// releasing change only its content, so emitters that already exist see the change.
File::File(boost::shared_ptr<const FileDefinition> definition)
    : m_Definition(std::move(definition))
    , m_Textures(boost::make_shared<TextureSet>())
{
}

File::~File() = default;

int32_t File::GetEmitterCount() const
{
    return static_cast<int32_t>(m_Definition->emitters.size());
}

std::string File::GetEmitterName(int32_t index) const
{
    if (index < 0 || index >= GetEmitterCount())
        return std::string();
    return m_Definition->emitters[static_cast<size_t>(index)]->name;
}

bool File::HasEmitter(const std::string& name) const
{
    for (const auto& emitter : m_Definition->emitters) {
        if (emitter->name == name)
            return true;
    }
    return false;
}

// The caller owns the emitter, or gets null for an unknown name. When two emitters share a name,
// the first one in the file is used.
Emitter* File::CreateEmitter(const std::string& name) const
{
    for (const auto& emitter : m_Definition->emitters) {
        if (emitter->name == name)
            return new Emitter(emitter, m_Textures, FindTexture(*m_Definition, emitter->texture));
    }
    return nullptr;
}

Library::Library() = default;

Library::~Library()
{
    Shutdown();
}

bool Library::Init(IDevice* device)
{
    std::lock_guard<std::mutex> lock(m_DeviceAccess);
    m_Device = device;
    // A repeated Init drops the old buffer first. If creating the new one fails, Render finds no
    // buffer and draws nothing.
    m_VertexBuffer.reset();
    if (!device)
        return false;
    IVertexBuffer* buffer = nullptr;
    if (!device->CreateVertexBuffer(&buffer, kBatchVertices, sizeof(Vertex)) || !buffer)
        return false;
    m_VertexBuffer.reset(buffer);
    m_Batch.resize(kBatchVertices);
    return true;
}

void Library::Shutdown()
{
    std::lock_guard<std::mutex> lock(m_DeviceAccess);
    // The buffer came from the device, so it is released before the device pointer is forgotten.
    // Calling this twice does no harm.
    m_VertexBuffer.reset();
    m_Device = nullptr;
}

File* Library::LoadFile(const std::string& fileName)
{
    const boost::shared_ptr<const FileDefinition> definition = ReadEffectFile(fileName);
    return definition ? new File(definition) : nullptr;
}

bool Library::CreateTextures(File& file)
{
    std::lock_guard<std::mutex> lock(m_DeviceAccess);
    if (!m_Device)
        return false;
    // The new textures are collected here and handed over only when all have been made. A failure
    // midway frees them and leaves the file's previous textures in place.
    std::vector<std::unique_ptr<ITexture>> made;
    for (const TextureDefinition& definition : file.m_Definition->textures) {
        // The bitmap may only point at these pixels, so they have to live until CreateTexture has
        // returned.
        const std::vector<uint32_t> pixels = MakeTexturePixels(definition);
        Bitmap* bitmap = nullptr;
        if (!m_Device->CreateBitmap(&bitmap, pixels.data(), definition.size, definition.size) || !bitmap)
            return false;
        const std::unique_ptr<Bitmap> bitmapOwner(bitmap);
        ITexture* texture = nullptr;
        if (!m_Device->CreateTexture(&texture, bitmap) || !texture)
            return false;
        made.emplace_back(texture);
    }
    file.m_Textures->textures = std::move(made);
    return true;
}

void Library::ReleaseTextures(File& file)
{
    std::lock_guard<std::mutex> lock(m_DeviceAccess);
    // Only the content of the shared set goes, so emitters still hold a valid set and draw without
    // textures.
    file.m_Textures->textures.clear();
}

} // namespace ParticleKit
} // namespace Qor2
