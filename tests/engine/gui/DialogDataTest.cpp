/*
 * Makes the sample dialog from the game's own data files and checks its size, position, button
 * wiring and painted background. The set-up enters the data folder, loads the resource
 * descriptions and then the dialog definitions; the tear-down shuts the application down and
 * returns to the old folder.
 */
#include "tests/engine/gui/DialogTestSupport.h"

#include "engine/graphics/Image.h"
#include "engine/gui/AbstractPainter.h"
#include "engine/gui/Button.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

namespace {

using Qor2::Dialog;
using Qor2::SmartPtr;

// The sample dialog of the game data, made as a scene opens it: from the
// data manager's "dialogs" with the sample resources.
class SampleDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current folder belongs to the whole process, so it is remembered before the change
        // and put back for the tests that follow.
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        // Relative paths such as properties/gamedata.xml below are looked up from this folder.
        ASSERT_TRUE(Qor2::Platform::SetCurrentFolder(TestSupport::SourceFolder() + "/data"));
        m_Application = boost::make_shared<DialogTesting::DialogApplication>();
        g_Application = m_Application;
        ResourceTesting::AddSampleDescriptions(*m_Application->GetResourceManager());
        m_Application->GetResourceManager()->LoadDescriptions();
        m_Application->GetDataManager()->AddFileName("properties/gamedata.xml");
        m_Application->GetDataManager()->Reload();
        // The global constants of the file have no service here; only the
        // dialog's own warnings count.
        TestSupport::ClearShownMessageBoxes();
    }
    void TearDown() override
    {
        // Shuts down while the global pointer still leads to the application.
        m_Application->Shutdown();
        g_Application.reset();
        m_Application.reset();
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
    }

    boost::shared_ptr<DialogTesting::DialogApplication> m_Application;
    std::string m_StartFolder;
};

TEST_F(SampleDialog, TheTestDialogIsFramedCentredAndWired)
{
    SmartPtr<Qor2::GameNode> made(
        dynamic_cast<Qor2::GameNode*>(m_Application->GetDataManager()->CreateDialog("DIALOG_TEST")));
    auto* dialog = dynamic_cast<Dialog*>(made.Get());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->GetPainter());
    EXPECT_FLOAT_EQ(dialog->GetWidth(), 302.0f);
    EXPECT_FLOAT_EQ(dialog->GetHeight(), 152.0f);
    EXPECT_TRUE(dialog->Activate());
    // The middle of the dialog lies at 249 + 302 / 2 = 400 across and 224 + 152 / 2 = 300 down.
    EXPECT_FLOAT_EQ(dialog->GetX(), 249.0f);
    EXPECT_FLOAT_EQ(dialog->GetY(), 224.0f);

    for (const char* name : { "BUTTON_YES", "BUTTON_CANCEL" }) {
        auto* button = dynamic_cast<Qor2::Button*>(dialog->FindChild(name, true));
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->GetFunction(), &Dialog::OnComponentCommand) << name;
        EXPECT_EQ(button->GetTarget(), static_cast<Qor2::GameNode*>(dialog)) << name;
    }
    // A command can differ from the button's name: BUTTON_YES gives YES, while BUTTON_CANCEL gives
    // its name unchanged.
    EXPECT_EQ(Dialog::GetComponentCommand(*dialog->FindChild("BUTTON_YES", true)), "YES");
    EXPECT_EQ(Dialog::GetComponentCommand(*dialog->FindChild("BUTTON_CANCEL", true)), "BUTTON_CANCEL");
    EXPECT_TRUE(dialog->FindChild("TEST_QUESTION", true));

    dialog->PaintBackground();
    ASSERT_TRUE(dialog->GetResourceImage());
    EXPECT_EQ(dialog->GetResourceImage()->GetWidth(), 302);
    EXPECT_FALSE(dialog->GetPainter()->IsDirty()) << "painted from the sample frame";
    // The set-up cleared the earlier boxes, so those found here came from making, activating or
    // painting the dialog.
    for (const auto& box : TestSupport::ShownMessageBoxes())
        ADD_FAILURE() << box.text;
}

} // namespace
