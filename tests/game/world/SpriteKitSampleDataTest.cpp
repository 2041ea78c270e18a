// The sprite kit's sample data builds and loads as the game reads it.
#include "tests/game/shell/GameDialogTestSupport.h"

#include "engine/core/BasicProperties.h"
#include "engine/core/DataManager.h"
#include "engine/graphics/Image.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Switch.h"
#include "game/shell/DSound.h"
#include "game/world/DialogHint.h"

namespace {

// Loads the sprite kit's sample data through the running game and checks the parts that are asked
// for by name. Pictures and sounds are looked up by name and section, constants and hint texts
// come from the basic properties, and the hint window is built by the data manager. The log is
// searched at the end, after the window has been built.
class SpriteKitSampleData : public GameDialogTesting::GameDialogFixture { };

TEST_F(SpriteKitSampleData, TheSpriteKitsPicturesSoundsConstantsAndHintWindowLoad)
{
    const auto picture
        = [this](const char* name, const char* section) { return game->GetResourceManager()->GetImage(name, section); };
    // Asserted rather than expected, because the next line calls through the picture and would use
    // a null pointer.
    ASSERT_TRUE(picture("INGAME_ARROW", "ingame"));
    EXPECT_EQ(picture("INGAME_ARROW", "ingame")->GetFrameCount(), 2);
    EXPECT_TRUE(picture("INGAME_SHADOW_PERSON", "ingame"));
    ASSERT_TRUE(picture("BUTTON_SERVE", "restaurant_0"));
    EXPECT_EQ(picture("BUTTON_SERVE", "restaurant_0")->GetFrameCount(), 4);
    for (const auto& [name, section] : std::vector<std::pair<const char*, const char*>> {
             { "SOUND_HINT_OPEN", "default" }, { "SOUND_HINT_CLOSE", "default" }, { "SOUND_EATING_LOOP_0", "sound" },
             { "SOUND_CUSTOMER_SITS_AT_TABLE", "sound" } })
        EXPECT_TRUE(FindGameSound(name, section)) << name;

    const boost::shared_ptr<Qor2::BasicProperties> constants = game->GetBasicProperties();
    EXPECT_GT(constants->GetFloat("SHADOW_ALPHA"), 0.0f);
    EXPECT_GT(constants->GetFloat("HINT_DIALOG_ARROW_OFFSET"), 0.0f);
    const boost::shared_ptr<Qor2::PropertyVector> hints = constants->GetVector("HINT_NODES");
    ASSERT_TRUE(hints);
    // A lower bound, so hints can be added to the data without touching this test; the loop then
    // checks the added ones too.
    EXPECT_GE(hints->GetCount(), 25);
    for (int32_t i = 0; i < hints->GetCount(); ++i) {
        const auto hint = hints->GetItemNode(i);
        ASSERT_TRUE(hint) << i;
        EXPECT_FALSE(hint->GetPropertyString("header").empty()) << i;
        EXPECT_FALSE(hint->GetPropertyString("text").empty()) << i;
    }

    auto* window = dynamic_cast<DialogHint*>(game->GetDataManager()->CreateDialog("DIALOG_HINT"));
    ASSERT_NE(window, nullptr);
    const Qor2::SmartPtr<Qor2::GameNode> held(window);
    // The cast of a null child is null, so a missing child and a child of another type both fail
    // here.
    EXPECT_TRUE(dynamic_cast<Qor2::Label*>(window->FindChild("LABEL_HEADER", true)));
    EXPECT_TRUE(dynamic_cast<Qor2::Label*>(window->FindChild("LABEL_TEXT", true)));
    EXPECT_TRUE(dynamic_cast<Qor2::Label*>(window->FindChild("LABEL_DONT_SHOW", true)));
    EXPECT_TRUE(dynamic_cast<Qor2::Switch*>(window->FindChild("SWITCH", true)));
    EXPECT_TRUE(dynamic_cast<Qor2::Button*>(window->FindChild("BUTTON_OK", true)));
    EXPECT_FALSE(LogContains("no component")) << m_Log;
}

} // namespace
