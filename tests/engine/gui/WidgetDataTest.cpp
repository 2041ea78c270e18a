/*
 * Builds the components of the sample widget dialog through the object factory and checks what the
 * data gave them. The factory is completed first, then the property file is loaded and each
 * component node becomes an object, sorted into a map of buttons by name or kept as the slider.
 * The checks afterwards fetch single widgets by name and cast them to their exact kind. The global
 * application is reset last.
 */
#include "tests/support/TestEnvironment.h"

#include "engine/core/Application.h"
#include "engine/core/ArchiveMode.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyStore.h"
#include "engine/gui/Button.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/ButtonURL.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Switch.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Qor2::SmartPtr;

// The widget samples of the game data, each made by the object factory as a
// dialog makes its components.
TEST(WidgetData, EverySampleWidgetIsBuiltFromTheGameData)
{
    g_Application = boost::make_shared<Qor2::Application>("properties/application.xml");
    g_Application->CreateObjectFactory();
    // The game offers text buttons to its data.
    g_Application->GetObjectFactory()->RegisterFactory("ButtonText", boost::make_shared<Qor2::ButtonText::_Factory>());
    {
        // The store, the buttons and the slider live in this block so that they are released
        // before the application is reset.
        Qor2::PropertyStore store;
        ASSERT_TRUE(store.LoadFile(TestSupport::SourceFolder() + "/data/properties/gamedata.xml", Qor2::ARCHIVE_FILE));
        const auto dialogs = store.GetPropertyNode("dialogs");
        ASSERT_TRUE(dialogs);
        const auto dialog = dialogs->GetPropertyNode("DIALOG_WIDGETS");
        ASSERT_TRUE(dialog);
        const auto components = dialog->GetPropertyVector("components");
        ASSERT_TRUE(components);

        // Two buttons with the same name would share one entry, and the count checked after the
        // loop would then fall short of 9.
        std::map<std::string, SmartPtr<Qor2::Button>> buttons;
        // Keeps the last slider met in the loop; the check further down fails if there was none.
        SmartPtr<Qor2::Slider> slider;
        for (int32_t i = 0; i < components->GetCount(); ++i) {
            const auto node = components->GetItemNode(i);
            ASSERT_TRUE(node);
            Qor2::BaseObject* object = g_Application->GetObjectFactory()->Create(node);
            ASSERT_NE(object, nullptr) << node->GetTypeName();
            // ButtonText, ButtonURL and Switch objects pass as Button here and are told apart
            // later by a second cast. An object that is neither a button nor a slider fails the
            // test, but the loop goes on to the next node.
            if (auto* button = dynamic_cast<Qor2::Button*>(object))
                buttons[button->GetName()] = button;
            else if (auto* made = dynamic_cast<Qor2::Slider*>(object))
                slider = made;
            else
                ADD_FAILURE() << "not a widget: " << node->GetTypeName();
        }

        // The size is checked before the lookups below, because operator[] on a map adds an empty
        // entry for a name it does not find.
        ASSERT_EQ(buttons.size(), 9u);
        auto* text = dynamic_cast<Qor2::ButtonText*>(buttons["BUTTON_TEXT_OK"].Get());
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->GetLabel(), nullptr);
        EXPECT_EQ(buttons["BUTTON_PLAY"]->GetFireKeys().Size(), 2);
        EXPECT_EQ(buttons["BUTTON_PLAY"]->GetSoundName("click"), "SOUND_CLICK");
        EXPECT_FALSE(buttons["BUTTON_LOCKED"]->IsEnabled());
        auto* link = dynamic_cast<Qor2::ButtonURL*>(buttons["BUTTON_WEBSITE"].Get());
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetAddress(), "https://example.org/brunchley");
        // An empty entry or a button that is not a switch makes the cast yield null, and the
        // answer is then false instead of a call through a null pointer.
        auto checked = [&](const char* name) {
            auto* widget = dynamic_cast<Qor2::Switch*>(buttons[name].Get());
            return widget && widget->IsChecked();
        };
        EXPECT_TRUE(checked("SWITCH_MUSIC"));
        EXPECT_FALSE(checked("SWITCH_EASY"));
        EXPECT_TRUE(checked("SWITCH_NORMAL"));
        EXPECT_FALSE(checked("SWITCH_HARD"));

        ASSERT_TRUE(slider);
        EXPECT_FLOAT_EQ(slider->GetMaxValue(), 100.0f);
        EXPECT_NE(slider->GetKnob(), nullptr);
        EXPECT_NE(slider->GetIncButton(), nullptr);
        EXPECT_NE(slider->GetDecButton(), nullptr);
    }
    g_Application.reset();
}

} // namespace
