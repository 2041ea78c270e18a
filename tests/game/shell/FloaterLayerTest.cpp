// Floaters of the running day land on its level's overlay layer.
#include "tests/game/world/WorldTestSupport.h"

#include "engine/core/DataManager.h"
#include "engine/core/ObjectFactory.h"
#include "engine/gui/Label.h"
#include "engine/gui/LabelLetters.h"
#include "game/app/GameTypes.h"
#include "game/shell/InGameEffects.h"
#include "game/world/Level.h"

namespace {

// Provides blueprints for both kinds of floater and a way to begin a day, so floaters can be
// requested before, during and after one.
class FloaterLayerTest : public WorldTesting::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        TestSupport::WriteTextFile(folder + "/floaters.xml",
            "<Definitions><Node id=\"blueprints\"><Label id=\"LABEL_FLOATER_NORMAL\"/>"
            "<LabelLetters id=\"LABEL_FLOATER_SPRITELABEL\"/></Node></Definitions>");
        // The types are registered before Reload reads the definitions file, which has to be
        // written and listed by then.
        RegisterGameTypes(*app->GetObjectFactory());
        app->CreateDataManager();
        app->GetDataManager()->AddFileName("floaters.xml");
        app->GetDataManager()->Reload();
    }

    // The level comes from a local factory that is gone on return, so it must not depend on that
    // factory later.
    Level* StartDay()
    {
        Qor2::ObjectFactory factory;
        RegisterGameTypes(factory);
        auto* level = dynamic_cast<Level*>(factory.Create(boost::make_shared<Qor2::PropertyNode>("day_0", "Level")));
        scene->SetLevel(level);
        return level;
    }
};

TEST_F(FloaterLayerTest, FloatersGoOnTheOverlayLayerOfTheDayBeingPlayed)
{
    // Without a level there is no layer to put a floater on, and null is the answer instead of a
    // floater without a parent.
    EXPECT_EQ(CreateFloater("5", 100.0f, 200.0f, 0), nullptr) << "no day yet";
    Level* level = StartDay();
    ASSERT_TRUE(level);
    Qor2::GameNode* overlay = level->GetLayer(GAMELAYER_OVERLAY);
    Qor2::Label* floater = CreateFloater("5", 100.0f, 200.0f, 0);
    ASSERT_TRUE(floater);
    EXPECT_EQ(floater->GetParent(), overlay);
    Qor2::LabelLetters* score = CreateScoreFloater("+10", 100.0f, 200.0f, 250);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->GetParent(), overlay);
    // After this call the level and its overlay are no longer touched.
    scene->SetLevel(nullptr);
    EXPECT_EQ(CreateScoreFloater("5", 100.0f, 200.0f, 0), nullptr) << "the day is gone";
}

} // namespace
