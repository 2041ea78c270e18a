/*
 * Checks the particle kit on its own, with a device that writes each drawing request down as text.
 * A test writes a small XML file, loads it, makes an emitter by name and then calls Emit and Move
 * with the end time and the length of a step in seconds. Render fills the one vertex buffer made
 * by Init and sends it to the device in batches, which the tests read back from the list of calls
 * and the copied vertices. Textures have to be created before an emitter can draw with them.
 */
#include "engine/media/ParticleKit.h"
#include "engine/media/ParticleKitDefinitions.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Kit = Qor2::ParticleKit;

// A device that records what the kit asks of it.
class RecordingDevice : public Kit::IDevice {
public:
    // Plain memory in place of a graphics buffer, so that RenderQuads can read back what the kit
    // wrote.
    class Buffer : public Kit::IVertexBuffer {
    public:
        explicit Buffer(size_t bytes)
            : storage(bytes)
        {
        }
        // Offset and count are in bytes, and the caller must keep their sum within the size given
        // at creation.
        int32_t Write(const void* source, uint32_t offset, uint32_t count) override
        {
            std::memcpy(storage.data() + offset, source, count);
            return 0;
        }
        std::vector<uint8_t> storage;
    };
    class Texture : public Kit::ITexture {
    public:
        std::vector<uint32_t> pixels;
    };

    int32_t SetRenderFlag(int32_t state, int32_t value) override
    {
        calls.push_back("flag " + std::to_string(state) + " " + std::to_string(value));
        return 1;
    }
    int32_t SetBlendMode(int32_t operation, int32_t factor) override
    {
        calls.push_back("blend " + std::to_string(operation) + " " + std::to_string(factor));
        return 1;
    }
    // The buffer is handed to the caller through out; the device keeps a second pointer to it,
    // without freeing it, for RenderQuads to read.
    int32_t CreateVertexBuffer(Kit::IVertexBuffer** out, uint32_t vertexCount, uint32_t vertexSize) override
    {
        calls.push_back("buffer " + std::to_string(vertexCount) + " x " + std::to_string(vertexSize));
        buffer = new Buffer(static_cast<size_t>(vertexCount) * vertexSize);
        *out = buffer;
        return 1;
    }
    int32_t CreateTexture(Kit::ITexture** out, const Kit::Bitmap* bitmap) override
    {
        calls.push_back("texture " + std::to_string(bitmap->width) + " x " + std::to_string(bitmap->height));
        // The request is recorded before it is refused, and out is left untouched, so the caller
        // has to go by the result of 0.
        if (refuseTextures)
            return 0;
        auto* texture = new Texture;
        // The pixels are copied, width times height of them, so the texture does not depend on the
        // bitmap afterwards.
        texture->pixels.assign(bitmap->pixels, bitmap->pixels + bitmap->width * bitmap->height);
        *out = texture;
        return 1;
    }
    // Only the caller's pixel pointer is passed on here, so the pixels must stay valid until
    // CreateTexture has copied them.
    int32_t CreateBitmap(Kit::Bitmap** out, const uint32_t* pixels, int32_t width, int32_t height) override
    {
        *out = new Kit::Bitmap { pixels, width, height };
        return 1;
    }
    int32_t SetTexture(Kit::ITexture* texture) override
    {
        calls.push_back(texture ? "set texture" : "set no texture");
        return 1;
    }
    // Reads the buffer remembered from CreateVertexBuffer rather than the argument, so Init must
    // have run. The first vertex is copied at once because the next batch writes over the same
    // memory.
    int32_t RenderQuads(Kit::IVertexBuffer*, int32_t quadCount) override
    {
        calls.push_back("quads " + std::to_string(quadCount));
        const auto* first = reinterpret_cast<const Kit::Vertex*>(buffer->storage.data());
        firstVertices.push_back(first[0]);
        return 1;
    }

    std::vector<std::string> calls;
    std::vector<Kit::Vertex> firstVertices;
    Buffer* buffer = nullptr;
    bool refuseTextures = false;
};

class ParticleKitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = TestSupport::MakeTempFolder("particle_kit");
        ASSERT_TRUE(library.Init(&device));
    }

    // Each call overwrites the same effect.xml. LoadFile gives a raw pointer that the caller owns,
    // hence the unique_ptr, which is empty when the file does not load.
    std::unique_ptr<Kit::File> Load(const std::string& emitters, const std::string& textures = std::string())
    {
        const std::string path = folder + "/effect.xml";
        TestSupport::WriteTextFile(path,
            "<root><Vector id=\"textures\">" + textures + "</Vector><Vector id=\"emitters\">" + emitters
                + "</Vector></root>");
        return std::unique_ptr<Kit::File>(library.LoadFile(path));
    }

    std::string folder;
    // Declared before the library, which works through a pointer to it from Init on, so that the
    // library is destroyed first.
    RecordingDevice device;
    Kit::Library library;
};

TEST_F(ParticleKitTest, InitMakesOneBatchBufferOf512Quads)
{
    // A quad has 4 vertices, so 512 quads need 2048, at 28 bytes for each vertex.
    EXPECT_EQ(device.calls, (std::vector<std::string> { "buffer 2048 x 28" }));
}

TEST_F(ParticleKitTest, UnusableFilesDoNotLoad)
{
    struct Case {
        const char* what;
        const char* text;
    };
    // The first text breaks off inside a tag. The last one is well formed, but an emitter without
    // a name does not count, which leaves the file with none.
    const Case cases[] = {
        { "not XML", "<root><Vector id=\"emitters\"><Emitter name=\"a\"" },
        { "no emitters", "<root><Vector id=\"textures\"><Texture name=\"t\"/></Vector></root>" },
        { "only nameless emitters", "<root><Vector id=\"emitters\"><Emitter burst=\"3\"/></Vector></root>" },
    };
    for (const Case& bad : cases) {
        const std::string path = folder + "/bad.xml";
        TestSupport::WriteTextFile(path, bad.text);
        EXPECT_EQ(library.LoadFile(path), nullptr) << bad.what;
    }
    EXPECT_EQ(library.LoadFile(folder + "/missing.xml"), nullptr) << "missing file";
}

TEST_F(ParticleKitTest, EmittersAreListedInFileOrder)
{
    const auto file = Load("<Emitter name=\"first\"/><Emitter name=\"second\"/>");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetEmitterCount(), 2);
    EXPECT_EQ(file->GetEmitterName(0), "first");
    EXPECT_EQ(file->GetEmitterName(1), "second");
    // An index past the end gives an empty name, and an unknown name below gives no emitter.
    EXPECT_EQ(file->GetEmitterName(2), "");
    EXPECT_TRUE(file->HasEmitter("second"));
    EXPECT_EQ(file->CreateEmitter("third"), nullptr);
}

TEST_F(ParticleKitTest, BurstIsBornOnceAndDiesAfterItsLife)
{
    const auto file = Load("<Emitter name=\"b\" burst=\"5\" life=\"0.5\"/>");
    std::unique_ptr<Kit::Emitter> emitter(file->CreateEmitter("b"));
    emitter->Emit(0.1f, 0.1f, 0.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(emitter->GetParticleCount(), 5);
    emitter->Move(0.4f, 0.3f);
    emitter->Emit(0.4f, 0.3f, 0.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(emitter->GetParticleCount(), 5) << "a burst is born once";
    // Born at 0.1 s with a life of 0.5 s, the particles are 0.3 s old after the first Move and
    // reach 0.5 s here, where they are dropped.
    emitter->Move(0.6f, 0.2f);
    EXPECT_FALSE(emitter->HasParticles());
}

TEST_F(ParticleKitTest, RateEmitsOnlyWhileOnAndWithinTheDuration)
{
    const auto file = Load("<Emitter name=\"r\" rate=\"10\" duration=\"1\" life=\"100\"/>");
    std::unique_ptr<Kit::Emitter> emitter(file->CreateEmitter("r"));
    emitter->Emit(0.5f, 0.5f, 0.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(emitter->GetParticleCount(), 0) << "emission off";
    // The step runs from 0.5 to 1.0 s: 0.5 s at 10 per second makes 5. The births missed while
    // emission was off are not made up for.
    emitter->Emit(1.0f, 0.5f, 0.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(emitter->GetParticleCount(), 5);
    // Only 0.75 to 1.0 of this step lies inside the duration: 2.5 more,
    // the half carried on.
    emitter->Emit(1.25f, 0.5f, 0.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(emitter->GetParticleCount(), 7);
    emitter->Emit(1.75f, 0.5f, 0.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(emitter->GetParticleCount(), 7) << "past the duration";
    std::unique_ptr<Kit::Emitter> late(file->CreateEmitter("r"));
    late->Emit(1.2f, 0.4f, 0.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(late->GetParticleCount(), 2) << "0.8 to 1.0 of the step counts";
}

TEST_F(ParticleKitTest, ParticlesMoveAndBatchThroughTheDevice)
{
    const auto file = Load("<Emitter name=\"m\" texture=\"glow\" blend=\"additive\" burst=\"600\" life=\"2\" "
                           "speed=\"10\" direction=\"0\" sizestart=\"4\" colorstart=\"#FF102030\"/>",
        "<Texture name=\"glow\" shape=\"disc\" size=\"4\"/>");
    // Comes before CreateEmitter so that the emitter finds its texture; the calls made up to the
    // Move are cleared to leave only those of Render.
    ASSERT_TRUE(library.CreateTextures(*file));
    std::unique_ptr<Kit::Emitter> emitter(file->CreateEmitter("m"));
    emitter->Emit(0.0f, 0.0f, 5.0f, 7.0f, 0.0f, true);
    emitter->Move(1.0f, 1.0f);
    device.calls.clear();
    emitter->Render(library);
    // The 600 particles do not fit one buffer of 512 quads, so a full batch is followed by the
    // remaining 88. State is set once, ahead of both.
    EXPECT_EQ(
        device.calls, (std::vector<std::string> { "flag 0 1", "blend 4 1", "set texture", "quads 512", "quads 88" }));
    ASSERT_FALSE(device.firstVertices.empty());
    const Kit::Vertex& corner = device.firstVertices[0];
    EXPECT_NEAR(corner.x, 5.0f + 10.0f - 2.0f, 1e-3f) << "moved right at 10 px/s, half the size left";
    EXPECT_NEAR(corner.y, 7.0f - 2.0f, 1e-3f);
    EXPECT_EQ(corner.color & 0xFF000000u, 0xFF000000u);
    // The file gives the colour as alpha, red, green, blue, so #FF102030 has red 0x10; the vertex
    // holds red and blue the other way round, as 0xFF302010.
    EXPECT_EQ(corner.color & 0xFFu, 0x10u) << "red sits in the low byte";
}

TEST_F(ParticleKitTest, SameEffectRunsTheSameWayTwice)
{
    const auto file = Load("<Emitter name=\"s\" burst=\"20\" life=\"1\" lifevariance=\"0.5\" speed=\"50\" "
                           "speedvariance=\"20\" spread=\"360\" seed=\"11\"/>");
    std::unique_ptr<Kit::Emitter> one(file->CreateEmitter("s"));
    std::unique_ptr<Kit::Emitter> two(file->CreateEmitter("s"));
    for (Kit::Emitter* emitter : { one.get(), two.get() }) {
        emitter->Emit(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, true);
        // Lives are spread around 1 s by a variance of 0.5, so at 0.7 s some of the 20 particles
        // are dead and others are not.
        emitter->Move(0.7f, 0.7f);
    }
    EXPECT_EQ(one->GetParticleCount(), two->GetParticleCount());
    EXPECT_GT(one->GetParticleCount(), 0);
    EXPECT_LT(one->GetParticleCount(), 20) << "lives vary";
    one->Render(library);
    two->Render(library);
    // Twenty quads fit one batch, so each emitter adds one first vertex and the two can be
    // compared directly.
    ASSERT_EQ(device.firstVertices.size(), 2u);
    EXPECT_EQ(device.firstVertices[0].x, device.firstVertices[1].x);
    EXPECT_EQ(device.firstVertices[0].y, device.firstVertices[1].y);
}

TEST_F(ParticleKitTest, AnEmitterOutlivingItsTexturesDrawsUntextured)
{
    auto file = Load("<Emitter name=\"e\" texture=\"glow\" burst=\"1\"/>", "<Texture name=\"glow\"/>");
    ASSERT_TRUE(library.CreateTextures(*file));
    std::unique_ptr<Kit::Emitter> emitter(file->CreateEmitter("e"));
    emitter->Emit(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, true);
    library.ReleaseTextures(*file);
    file.reset();
    device.calls.clear();
    emitter->Render(library);
    // Render sets the flag and the blend mode first, so the texture is its third call.
    EXPECT_EQ(device.calls[2], "set no texture");
}

TEST_F(ParticleKitTest, TexturesAreSoftOrDiscShapedAndTextsAreChecked)
{
    const std::vector<uint32_t> soft = Kit::MakeTexturePixels(Kit::TextureDefinition { "s", 0, 8 });
    EXPECT_EQ(soft[0] >> 24, 0u) << "corner clear";
    // Row 3, column 3 is one of the four middle pixels of an 8 by 8 picture; the shift leaves the
    // alpha byte.
    EXPECT_GT(soft[3 * 8 + 3] >> 24, 0x80u) << "centre nearly opaque";
    const std::vector<uint32_t> disc = Kit::MakeTexturePixels(Kit::TextureDefinition { "d", 1, 8 });
    EXPECT_EQ(disc[3 * 8 + 3], 0xFFFFFFFFu);
    EXPECT_EQ(disc[0] >> 24, 0u);

    // Red 0xFF and blue 0x10 change places while alpha and green stay. The second argument is what
    // comes back for a text that is not a colour.
    EXPECT_EQ(Kit::ParseKitColor("#80FF0010", 1u), 0x801000FFu);
    EXPECT_EQ(Kit::ParseKitColor("0x00000001", 1u), 0x00010000u);
    EXPECT_EQ(Kit::ParseKitColor("#12345678AB", 1u), 1u) << "too long";
    EXPECT_EQ(Kit::ParseKitColor("#zz", 1u), 1u);
    EXPECT_EQ(Kit::ParseKitColor("255", 1u), 1u) << "decimal is not a colour";
}

TEST_F(ParticleKitTest, RefusedTexturesLeaveTheFileWithout)
{
    device.refuseTextures = true;
    const auto file = Load("<Emitter name=\"e\" texture=\"glow\"/>", "<Texture name=\"glow\"/>");
    EXPECT_FALSE(library.CreateTextures(*file));
    EXPECT_FALSE(file->HasTextures());
}

} // namespace
