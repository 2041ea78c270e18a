/*
 * Builds a text field and a scroll panel from the sample game data through the object factory and
 * checks that the values of the data arrive in the finished objects. The global application
 * supplies the factory, the property file supplies the nodes, and each node is turned into one
 * component. At the end everything is released, and the number of live nodes must be back where it
 * began.
 */
#include "tests/engine/gui/ButtonTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "engine/core/Application.h"
#include "engine/core/ArchiveMode.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Label.h"
#include "engine/gui/LabelInput.h"
#include "engine/gui/ScrollPanel.h"
#include "engine/gui/Slider.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using Qor2::SmartPtr;

// The name field and the scroll panel of the game data, made by the object
// factory as a dialog makes its components (without resources, so without
// pictures and fonts).
TEST(TextEntryData, SampleFieldAndPanelAreBuiltFromTheGameData)
{
    // Taken before anything is made, so a difference at the end means that something still holds a
    // node.
    const int32_t nodesBefore = Qor2::GameNode::GetLiveCount();
    g_Application = boost::make_shared<Qor2::Application>("properties/application.xml");
    g_Application->CreateObjectFactory();
    {
        // The store and the components live in this block so that they are released before the
        // application is reset and the nodes are counted.
        Qor2::PropertyStore store;
        ASSERT_TRUE(store.LoadFile(TestSupport::SourceFolder() + "/data/properties/gamedata.xml", Qor2::ARCHIVE_FILE));
        const auto dialog = store.GetPropertyNode("dialogs")->GetPropertyNode("DIALOG_TEXT_ENTRY");
        ASSERT_TRUE(dialog);
        const auto components = dialog->GetPropertyVector("components");
        ASSERT_TRUE(components);
        ASSERT_EQ(components->GetCount(), 2);

        const auto factory = g_Application->GetObjectFactory();
        // The field must be component 0 and the panel component 1. If the data gives another type,
        // the cast yields null and the next check stops the test.
        SmartPtr<Qor2::LabelInput> field = dynamic_cast<Qor2::LabelInput*>(factory->Create(components->GetItemNode(0)));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->GetText().GetString(), "Norla");
        EXPECT_EQ(field->GetMaxLength(), 16);
        EXPECT_EQ(field->GetMaxWidth(), 240);
        EXPECT_EQ(field->GetBlinkOn(), 400);
        EXPECT_EQ(field->GetBlinkOff(), 400);
        ASSERT_NE(field->GetLabel(), nullptr);
        EXPECT_EQ(field->GetLabel()->GetText().GetString(), "Norla");

        SmartPtr<Qor2::ScrollPanel> panel
            = dynamic_cast<Qor2::ScrollPanel*>(factory->Create(components->GetItemNode(1)));
        ASSERT_TRUE(panel);
        ASSERT_NE(panel->GetVScrollBar(), nullptr);
        EXPECT_NE(panel->GetVScrollBar()->GetIncButton(), nullptr);
        EXPECT_FLOAT_EQ(panel->GetViewWidth(), 150.0f);
        EXPECT_NE(panel->GetContent()->FindChild("PICTURE_2", false), nullptr);
    }
    g_Application.reset();
    EXPECT_EQ(Qor2::GameNode::GetLiveCount(), nodesBefore);
}

} // namespace
