/*
 * Exercises particle effects from loading to drawing, in an application whose renderer records
 * slices instead of showing them. Effects come from the EFFECT library, from property definitions
 * or from a modifier, and are then driven by Play and Update calls in milliseconds, so the moment
 * they finish can be counted in steps. A finish shows in IsPlaying, in IsObsolete and in the
 * fixture's list of callback arguments. Drawing needs a back buffer first and Begin and End around
 * Render. Where a test drops the particle manager, it does so after the checks that depend on it.
 */
#include "tests/engine/media/ParticleTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include "engine/core/ArchiveMode.h"
#include "engine/graphics/Graphics.h"
#include "engine/media/ModifierParticles.h"
#include "engine/media/ParticleDevice.h"
#include "engine/media/ParticleEffect.h"
#include "engine/media/ParticleKit.h"
#include "engine/media/ResourceParticle.h"
#include "engine/scene/GameNode.h"

namespace {

using Qor2::ParticleEffect;
using Qor2::SmartPtr;
using SceneTesting::MakeDefinition;

// The pointers are a snapshot in sibling order and own nothing, so fetch them again after a tick
// that may add or remove children.
std::vector<Qor2::GameNode*> Children(const Qor2::GameNode& node)
{
    std::vector<Qor2::GameNode*> children;
    for (Qor2::GameNode* child = node.GetFirstChild(); child; child = child->GetNextSibling())
        children.push_back(child);
    return children;
}

class ParticleEffectTest : public ParticleTesting::ParticleFixture {
protected:
    // The callback is set before the effect is handed out, so no finish can be missed. Its target
    // is the fixture's own list, which outlives the effects held in the test bodies.
    SmartPtr<ParticleEffect> MakeEffect(const std::string& emitter)
    {
        SmartPtr<ParticleEffect> effect(new ParticleEffect(GetEffectLibrary(), emitter));
        effect->SetMethod(&finishedCalls, &CountCall);
        return effect;
    }

    // Steps until the effect stops or the step budget is spent; answers the
    // steps taken.
    static int32_t RunUntilStopped(ParticleEffect& effect, int32_t stepMs, int32_t budget)
    {
        int32_t steps = 0;
        // An effect that is already stopped gives 0. A result equal to the budget does not tell a
        // stop in the last step from no stop, so a test that needs the difference asks IsPlaying
        // too.
        while (effect.IsPlaying() && steps < budget) {
            effect.Update(stepMs);
            ++steps;
        }
        return steps;
    }

    // The cast is valid only because MakeEffect passes the address of a std::vector<void*> as the
    // target; change both together.
    static int32_t CountCall(void* target, void* argument)
    {
        auto* calls = static_cast<std::vector<void*>*>(target);
        calls->push_back(argument);
        return 0;
    }

    std::vector<void*> finishedCalls;
};

TEST_F(ParticleEffectTest, LibraryLoadAnswersItsCodes)
{
    const boost::shared_ptr<Qor2::ParticleManager> manager = m_Application->GetParticleManager();
    Qor2::ParticleLibrary library(manager);
    EXPECT_EQ(library.Load("effect.xml", Qor2::ARCHIVE_DEFAULT), Qor2::PARTICLE_LOAD_OK);
    EXPECT_EQ(library.GetFirstEmitterName(), "burst");
    // The loaded state belongs to the library object: a second Load is turned away even with
    // another archive mode, which is why the failing cases below each use a fresh temporary.
    EXPECT_EQ(library.Load("effect.xml", Qor2::ARCHIVE_FILE), Qor2::PARTICLE_LOAD_ALREADY_LOADED);

    EXPECT_EQ(Qor2::ParticleLibrary(manager).Load("effect.xml", Qor2::ARCHIVE_ZIP), Qor2::PARTICLE_LOAD_FAILED);
    // The text stops with both elements still open, so the file is found but cannot be parsed.
    TestSupport::WriteTextFile(m_Folder + "/broken.xml", "<root><Vector id=\"emitters\">");
    EXPECT_EQ(Qor2::ParticleLibrary(manager).Load("broken.xml", Qor2::ARCHIVE_FILE), Qor2::PARTICLE_LOAD_FAILED);
    EXPECT_EQ(Qor2::ParticleLibrary(boost::weak_ptr<Qor2::ParticleManager>()).Load("effect.xml", 0),
        Qor2::PARTICLE_LOAD_NO_MANAGER);

    Qor2::ParticleLibrary empty(manager);
    EXPECT_EQ(empty.GetFirstEmitterName(), "");
    EXPECT_FALSE(empty.CreateEmitter("burst"));
}

TEST_F(ParticleEffectTest, ResourceRecordsWhyItFailed)
{
    struct Case {
        const char* file;
        const char* archive;
        int32_t error;
    };
    // effect.xml is written as a plain file, so asking for it in a zip fails with the unspecified
    // error, while an absent or empty file name is reported as not found.
    const Case cases[] = {
        { "effect.xml", "file", Qor2::RESOURCE_ERROR_NONE },
        { "effect.xml", "zip", Qor2::RESOURCE_ERROR_UNSPECIFIED },
        { "gone.xml", "file", Qor2::RESOURCE_ERROR_FILE_NOT_FOUND },
        { "", "file", Qor2::RESOURCE_ERROR_FILE_NOT_FOUND },
    };
    for (const Case& entry : cases) {
        Qor2::ResourceParticle resource(
            MakeDefinition("Particle", { { "file", entry.file }, { "archive", entry.archive } }));
        EXPECT_EQ(resource.Load(), entry.error == Qor2::RESOURCE_ERROR_NONE) << entry.file << " " << entry.archive;
        // IsLoaded holds after a failure too, so it only says that loading was tried; success has
        // to be read from Load or GetError.
        EXPECT_TRUE(resource.IsLoaded());
        EXPECT_EQ(resource.GetError(), entry.error) << entry.file << " " << entry.archive;
        EXPECT_TRUE(resource.GetObject()) << "a library is made in every case";
        resource.Unload();
        EXPECT_FALSE(resource.GetObject());
    }

    m_Application->DropParticleManager();
    Qor2::ResourceParticle orphan(MakeDefinition("Particle", { { "file", "effect.xml" } }));
    EXPECT_FALSE(orphan.Load());
    EXPECT_EQ(orphan.GetError(), Qor2::RESOURCE_ERROR_UNSPECIFIED) << "no particle manager";
}

TEST_F(ParticleEffectTest, TheLoaderThreadMakesTheTexturesWhileEffectsDraw)
{
    m_Application->renderer->MakeBackBuffer(64, 48);
    const boost::shared_ptr<Qor2::Graphics> graphics = m_Application->renderer->GetDefaultGraphics();
    const auto drawn = boost::make_shared<Qor2::ParticleLibrary>(m_Application->GetParticleManager());
    ASSERT_EQ(drawn->Load("effect.xml", Qor2::ARCHIVE_FILE), Qor2::PARTICLE_LOAD_OK);
    SmartPtr<ParticleEffect> effect(new ParticleEffect(drawn, "burst"));
    effect->Play();

    const boost::shared_ptr<Qor2::ResourceManager> resources = m_Application->GetResourceManager();
    ASSERT_TRUE(resources->LoadSection("effects"));
    // The main thread keeps drawing through the device while the loader
    // makes the section's textures through it.
    while (!resources->IsLoadingDone()) {
        effect->Update(16);
        graphics->Begin();
        effect->Render(*graphics);
        graphics->End();
    }
    const boost::shared_ptr<Qor2::ResourceObject> loaded = resources->GetResource("EFFECT", "effects");
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->HasError());
    // Of the section's three entries only EFFECT yields a texture, as ZIPPED and MISSING fail to
    // load: 1 here plus 1 from the loader gives 2.
    EXPECT_EQ(m_Application->GetParticleManager()->GetDevice()->GetFrameCount(), 2)
        << "one texture for the library drawn here, one made by the loader";
}

TEST_F(ParticleEffectTest, BurstFinishesOnceItsParticlesHaveBeenGoneForTheDelay)
{
    SmartPtr<ParticleEffect> effect = MakeEffect("burst");
    effect->Play();
    ASSERT_TRUE(effect->IsPlaying());
    // Born at 0.1 s, dead at 0.6 s; 100 ms without particles is not yet
    // more than the delay, 200 ms is.
    for (int step = 0; step < 6; ++step)
        effect->Update(100);
    // With a life of 0.45 s the particles are aged 0.4 s at 0.5 s, when they are last seen, and
    // 0.5 s at 0.6 s, when they are gone.
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_FALSE(effect->GetEmitter()->HasParticles());
    effect->Update(100);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->GetEmitter());
    EXPECT_EQ(effect->GetTime(), 0.0f);
    EXPECT_TRUE(effect->IsObsolete());
    ASSERT_EQ(finishedCalls.size(), 1u);
    EXPECT_EQ(finishedCalls[0], static_cast<void*>(effect.Get()));
    effect->Update(100);
    EXPECT_EQ(finishedCalls.size(), 1u) << "a stopped effect does nothing";
}

TEST_F(ParticleEffectTest, SpeedScalesTheEffectTimeAndTheDelay)
{
    SmartPtr<ParticleEffect> effect = MakeEffect("burst");
    effect->SetSpeed(2.0f);
    effect->SetRemoveWhenFinished(false);
    // In effect time the particles are last seen at 0.5 s. At 0.7 s the gap is 200 ms, not yet
    // more than the doubled delay; at 0.8 s it is 300 ms, and that is step 8.
    effect->Play();
    // 50 ms steps are 100 ms of effect time; the delay becomes 200 ms of
    // effect time, 100 ms of real time.
    EXPECT_EQ(RunUntilStopped(*effect, 50, 100), 8);
    EXPECT_EQ(finishedCalls.size(), 1u);
    EXPECT_FALSE(effect->IsObsolete()) << "told to stay";
}

TEST_F(ParticleEffectTest, AnEffectThatNeverShowsParticlesNeverFinishes)
{
    SmartPtr<ParticleEffect> effect = MakeEffect("nothing");
    effect->Play();
    // The delay counts only from particles that have been shown, so 5 s of updates leave this
    // effect running.
    EXPECT_EQ(RunUntilStopped(*effect, 100, 50), 50);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_FALSE(effect->IsObsolete());
    EXPECT_TRUE(finishedCalls.empty());
}

TEST_F(ParticleEffectTest, SwitchingEmissionOffLetsAStreamDieOut)
{
    SmartPtr<ParticleEffect> effect = MakeEffect("stream");
    effect->Play();
    EXPECT_EQ(RunUntilStopped(*effect, 100, 20), 20) << "a stream runs while it emits";
    // Switching the emitter off only ends new births; the effect goes on updating and finishes by
    // the same delay as a burst.
    effect->SetEmitterEnabled(false);
    EXPECT_FALSE(effect->IsEmitterEnabled());
    // The last particles, born in the last emitting step, live 0.15 s: seen
    // once more, gone in the second step, and the third is 200 ms after
    // they were last seen.
    EXPECT_EQ(RunUntilStopped(*effect, 100, 20), 3);
    EXPECT_TRUE(effect->IsObsolete());
}

TEST_F(ParticleEffectTest, PlayRestartsAndReleasesTheFirstEmitter)
{
    SmartPtr<ParticleEffect> effect = MakeEffect("burst");
    effect->Play();
    effect->Update(100);
    // A shared pointer would itself keep the first emitter alive, so only a weak one can show that
    // the second Play releases it.
    const boost::weak_ptr<Qor2::ParticleKit::Emitter> first = effect->GetEmitter();
    effect->Play();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->GetTime(), 0.0f);
    EXPECT_FALSE(effect->GetEmitter()->HasParticles());
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(effect->GetEmitter());
}

TEST_F(ParticleEffectTest, DefinitionsChooseLibraryAndEmitter)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> keys;
        const char* emitter;
        bool plays;
    };
    // The first emitter is taken only when no "default" key is given; an unknown name leaves the
    // effect without an emitter. MISSING is listed in the section, but its file gone.xml does not
    // exist.
    const Case cases[] = {
        { "first emitter by default", { { "library", "EFFECT" }, { "section", "effects" } }, "burst", true },
        { "named emitter", { { "library", "EFFECT" }, { "section", "effects" }, { "default", "stream" } }, "stream",
            true },
        { "unknown emitter", { { "library", "EFFECT" }, { "section", "effects" }, { "default", "rain" } }, "", false },
        { "library without section", { { "library", "EFFECT" } }, "", false },
        { "missing resource", { { "library", "MISSING" }, { "section", "effects" } }, "", false },
        { "no library", {}, "", false },
    };
    for (const Case& entry : cases) {
        SmartPtr<ParticleEffect> effect(new ParticleEffect(MakeDefinition("ParticleEffect", entry.keys)));
        EXPECT_EQ(effect->GetEmitterName(), entry.emitter) << entry.what;
        effect->Play();
        EXPECT_EQ(effect->IsPlaying(), entry.plays) << entry.what;
        // Twenty steps are 2 s, well past the 0.7 s a burst needs to finish, so a wrongly removed
        // effect would show by then.
        for (int step = 0; step < 20; ++step)
            effect->Update(100);
        if (!entry.plays) {
            EXPECT_FALSE(effect->IsObsolete()) << entry.what << ": never played, never removed";
        }
    }
    SmartPtr<ParticleEffect> fallback(new ParticleEffect(GetEffectLibrary(), "rain"));
    EXPECT_EQ(fallback->GetEmitterName(), "") << "an unknown name is not taken";
    fallback->UseDefaultEmitter();
    EXPECT_EQ(fallback->GetEmitterName(), "burst");
    fallback->SetEmitterName("stream");
    EXPECT_EQ(fallback->GetEmitterName(), "stream");
}

TEST_F(ParticleEffectTest, DrawingLendsTheContextToTheDeviceForOneEffect)
{
    m_Application->renderer->MakeBackBuffer(64, 48);
    const boost::shared_ptr<Qor2::Graphics> graphics = m_Application->renderer->GetDefaultGraphics();
    SmartPtr<ParticleEffect> effect = MakeEffect("burst");
    effect->SetPosition(10.0f, 20.0f);
    effect->SetEmitterOffset(2.0f, 3.0f);
    graphics->Begin();
    effect->Render(*graphics);
    EXPECT_FALSE(graphics->AreSettingsDrawn()) << "a stopped effect draws nothing";
    effect->Play();
    effect->Update(100);
    effect->Render(*graphics);
    EXPECT_TRUE(graphics->AreSettingsDrawn());
    graphics->End();
    EXPECT_FALSE(m_Application->GetParticleManager()->GetDevice()->GetGraphics()) << "given back after drawing";

    const auto& slices = m_Application->renderer->drawnSlices;
    // The four particles share one texture and go out as one slice: 4 particles of 4 vertices each
    // are 16.
    ASSERT_EQ(slices.size(), 1u);
    ASSERT_TRUE(slices[0].slice.GetTexture());
    EXPECT_EQ(slices[0].slice.GetTexture()->GetName(), Qor2::ParticleDevice::kTextureName);
    ASSERT_EQ(slices[0].vertices.size(), 16u) << "four quads";
    // A 4-pixel particle at the emitter, placed by the effect's position.
    EXPECT_NEAR(slices[0].vertices[0].x, 10.0f + 2.0f - 2.0f, 1e-3f);
    // The particles have speed 0, so the first corner is at x = 10 + 2 - 2 = 10 and y = 20 + 3 - 2
    // = 21.
    EXPECT_NEAR(slices[0].vertices[0].y, 20.0f + 3.0f - 2.0f, 1e-3f);

    // The effect is still playing, so an empty list can only come from the dropped manager. The
    // list must be cleared because it still holds the slice drawn above.
    m_Application->DropParticleManager();
    m_Application->renderer->drawnSlices.clear();
    graphics->Begin();
    effect->Render(*graphics);
    graphics->End();
    EXPECT_TRUE(m_Application->renderer->drawnSlices.empty()) << "no particle manager, no drawing";
}

TEST_F(ParticleEffectTest, EmitterPositionSetterMovesOnlyParticleEffects)
{
    SmartPtr<ParticleEffect> effect = MakeEffect("burst");
    // The two flags choose the axes: the 6 passed for y is not taken here, and the 7 passed for x
    // is not taken in the next call.
    Qor2::SetParticleEmitterPosition(effect.Get(), 5.0f, 6.0f, true, false);
    EXPECT_EQ(effect->GetEmitterOffset().x, 5.0f);
    EXPECT_EQ(effect->GetEmitterOffset().y, 0.0f);
    Qor2::SetParticleEmitterPosition(effect.Get(), 7.0f, 8.0f, false, true);
    EXPECT_EQ(effect->GetEmitterOffset().x, 5.0f);
    EXPECT_EQ(effect->GetEmitterOffset().y, 8.0f);
    EXPECT_EQ(effect->GetX(), 0.0f) << "the node stays";

    SmartPtr<Qor2::GameNode> node(new Qor2::GameNode("plain"));
    Qor2::SetParticleEmitterPosition(node.Get(), 1.0f, 1.0f, true, true);
    EXPECT_EQ(node->GetX(), 0.0f);
}

TEST_F(ParticleEffectTest, ParticleModifierSpawnsAPlayingEffectEachCycle)
{
    SmartPtr<Qor2::GameNode> client(new Qor2::GameNode("client"));
    // The arguments give the position 3, 4, a cycle of 100 ms and 2 cycles, so effects are due
    // after 100 and 200 ms of ticks.
    SmartPtr<Qor2::ModifierParticles> modifier(new Qor2::ModifierParticles(GetEffectLibrary(), 3.0f, 4.0f, 100, 2));
    EXPECT_EQ(modifier->GetEmitterName(), "burst");
    EXPECT_NE(modifier->ToStringList().find("Emitter: burst"), std::string::npos);
    client->AddModifier(modifier.Get(), false);
    client->Tick(50);
    EXPECT_TRUE(Children(*client).empty());
    client->Tick(50);
    ASSERT_EQ(Children(*client).size(), 1u);
    auto* effect = dynamic_cast<ParticleEffect*>(Children(*client).back());
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->GetX(), 3.0f);
    EXPECT_EQ(effect->GetY(), 4.0f);
    EXPECT_FALSE(modifier->IsFinished());
    client->Tick(100);
    // At 200 ms the first burst is far from its finish at 0.7 s, so both effects are there to be
    // counted.
    EXPECT_EQ(Children(*client).size(), 2u);
    EXPECT_TRUE(modifier->IsFinished());

    SmartPtr<Qor2::GameNode> other(new Qor2::GameNode("other"));
    other->AddModifier(new Qor2::ModifierParticles(GetEffectLibrary(), 0.0f, 0.0f, 0, 1), false);
    other->Tick(16);
    EXPECT_EQ(Children(*other).size(), 1u) << "a duration of 0 spawns at once";
}

} // namespace
