/*
 * Builds the objects that the sample data defines, to prove that the object factory knows their
 * type names. The test walks the top-level dialogs, blueprints and scenes, makes an object from
 * each definition and releases it at once. A failure shows either as an empty result or as a
 * message box recorded along the way.
 */
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/core/DataManager.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "game/shell/FactoryObjects.h"

#include <gtest/gtest.h>

namespace {

class SampleDataFactory : public GameDialogTesting::GameDialogFixture {
protected:
    // Makes the object and lets it go again, as the factory's callers do.
    void MakeAndRelease(const boost::shared_ptr<Qor2::PropertyNode>& definition)
    {
        Qor2::ObjectFactory& factory = *game->GetObjectFactory();
        // A type that has only a shared factory goes through CreateShared, whose temporary result
        // releases itself; the raw pointer from Create must be disposed of by hand.
        if (factory.HasSharedFactory(definition->GetTypeName()) && !factory.HasFactory(definition->GetTypeName())) {
            EXPECT_TRUE(factory.CreateShared(definition)) << definition->GetName();
            return;
        }
        Qor2::BaseObject* object = factory.Create(definition);
        EXPECT_TRUE(object) << definition->GetName();
        DisposeMadeObject(object);
    }

    void MakeEvery(const Qor2::PropertyNode& index)
    {
        for (const auto& child : index.GetChildren()) {
            if (child && child->IsNode())
                MakeAndRelease(child->SharedFromThisAsNode());
        }
    }
};

// Data names its types; every definition of the sample data must name one
// the game registers.
TEST_F(SampleDataFactory, EveryDialogBlueprintAndSceneIsMadeWithoutAMissingType)
{
    TestSupport::ClearShownMessageBoxes();
    const Qor2::DataManager& data = *game->GetDataManager();
    // An empty index would let the loop pass without making anything.
    ASSERT_GT(data.GetDialogs().GetCount(), 0);
    MakeEvery(data.GetDialogs());
    MakeEvery(data.GetBlueprints());
    MakeEvery(data.GetScenes());
    for (const Qor2::Platform::MessageBoxRequest& box : TestSupport::ShownMessageBoxes())
        ADD_FAILURE() << box.text;
}

} // namespace
