/*
 * Follows particle effects from configuration and data to running emitters. The first test writes
 * a manifest, runs its commands and looks for a particle manager with its library and device, and
 * for a factory that can make the particle resource. The second loads the sample effect file,
 * plays two effects over simulated frames and then checks the files named by the particle
 * resources. There the order matters: the manager is initialised, the library is made from it and
 * loaded, and only then are effects created.
 */
#include "tests/engine/core/ApplicationTestSupport.h"

#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyTree.h"
#include "engine/media/ParticleEffect.h"
#include "engine/media/ParticleKit.h"
#include "engine/media/ParticleLibrary.h"
#include "engine/media/ParticleManager.h"
#include "engine/media/ResourceParticle.h"
#include "platform/FileSystem.h"
#include "tests/support/TestEnvironment.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using ApplicationTesting::ManifestFixture;
using Qor2::ParticleEffect;
using Qor2::SmartPtr;

using ParticleCommand = ManifestFixture;

TEST_F(ParticleCommand, MakesAStartedParticleManagerAndTheResourceKind)
{
    // The manifest has to be written before the application that is given its path runs the
    // commands, and the object factory is created before that run.
    WriteManifest(R"(<Command name="particlemanager"/><Command name="taskmanager"/>)");
    Qor2::Application application(kManifestPath);
    application.CreateObjectFactory();
    ASSERT_TRUE(application.ExecuteCommands());
    const boost::shared_ptr<Qor2::ParticleManager> manager = application.GetParticleManager();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->GetKitLibrary());
    EXPECT_TRUE(manager->GetDevice());
    // The node's name is empty; its type name "Particle" is what the factory goes by.
    EXPECT_TRUE(boost::dynamic_pointer_cast<Qor2::ResourceParticle>(
        application.GetObjectFactory()->CreateShared(boost::make_shared<Qor2::PropertyNode>("", "Particle"))));
}

// The sample effect: a burst that dies out and removes itself, and a smoke
// that keeps going; every "Particle" resource of the sample names a file
// that is there.
TEST(ParticleSampleData, SparkleBurstsAndSmokeRises)
{
    const std::string data = Qor2::Platform::JoinPath(TestSupport::SourceFolder(), "data");
    const auto manager = boost::make_shared<Qor2::ParticleManager>();
    // Init has to succeed with null as well, since this test only simulates and draws nothing.
    ASSERT_TRUE(manager->Init(nullptr));
    const auto library = boost::make_shared<Qor2::ParticleLibrary>(manager);
    ASSERT_EQ(library->Load(Qor2::Platform::JoinPath(data, "particles/sparkle.xml"), 0), Qor2::PARTICLE_LOAD_OK);
    EXPECT_EQ(library->GetFirstEmitterName(), "sparkle");

    // This effect names no emitter, while the next one asks for "smoke". The check above makes
    // sure that the library's first emitter is "sparkle".
    SmartPtr<ParticleEffect> sparkle(new ParticleEffect(library));
    SmartPtr<ParticleEffect> smoke(new ParticleEffect(library, "smoke"));
    sparkle->Play();
    smoke->Play();
    // 90 frames of 16 ms make 1440 ms, just inside the 1.5 s that the burst may take.
    for (int frame = 0; frame < 90; ++frame) {
        sparkle->Update(16);
        smoke->Update(16);
    }
    EXPECT_TRUE(sparkle->IsObsolete()) << "the burst is over within 1.5 s";
    EXPECT_TRUE(smoke->IsPlaying());
    EXPECT_TRUE(smoke->GetEmitter()->HasParticles());

    Qor2::PropertyStore resources;
    ASSERT_TRUE(resources.LoadFile(Qor2::Platform::JoinPath(data, "properties/resources.xml"), 0));
    int particles = 0;
    const auto sections = resources.GetPropertyVector("Sections");
    // The vector is tested in the loop condition, so a file without sections skips the loop and
    // fails at the count below instead of using a null pointer.
    for (int32_t i = 0; sections && i < sections->GetCount(); ++i) {
        const Qor2::PropertyList& children = sections->GetItemNode(i)->GetChildren();
        for (int32_t k = 0; k < children.Size(); ++k) {
            // Children that are not nodes give null from the cast and are passed over, as are
            // nodes of other types.
            const auto node = boost::dynamic_pointer_cast<Qor2::PropertyNode>(children[k]);
            if (!node || node->GetTypeName() != "Particle")
                continue;
            ++particles;
            const std::string file = node->GetPropertyString("file");
            EXPECT_TRUE(Qor2::Platform::FileExists(Qor2::Platform::JoinPath(data, file))) << file;
        }
    }
    // Without this check, data that names no particle resource would pass, because no file would
    // have been looked up.
    EXPECT_GT(particles, 0);
}

} // namespace
