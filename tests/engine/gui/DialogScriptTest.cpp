/*
 * Runs Lua scripts against a dialog in the game tree to check its addComponent function: the
 * component moves under the dialog's component node, is wired to send its command there, and comes
 * back as the same table. Arguments that are not tables, or tables without a native object behind
 * them, raise an error and add nothing.
 */
#include "tests/engine/scene/ScriptedApplicationFixture.h"
#include "tests/engine/gui/DialogTestSupport.h"

#include "engine/core/Lua.h"
#include "engine/gui/Dialog.h"
#include "engine/scene/GameNode.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

using DialogTesting::RecordingDialog;
using DialogTesting::Widget;
using Qor2::SmartPtr;

class DialogScripts : public ScriptTesting::ScriptedApplication { };

TEST_F(DialogScripts, AddComponentWiresTheComponentAndReturnsIt)
{
    SmartPtr<RecordingDialog> dialog = new RecordingDialog(nullptr);
    dialog->SetName("box");
    g_Application->GetGameTree()->AddChild(dialog.Get());
    SmartPtr<Widget> widget = new Widget(SceneTesting::MakeDefinition("Widget", { { "name", "OK" } }));
    // The widget first hangs in the game tree so that the script can look it up by name;
    // addComponent then gives it its new parent.
    g_Application->GetGameTree()->AddChild(widget.Get());

    EXPECT_EQ(Run(R"(
        local box = gameTree:child("box")
        assert(getmetatable(box) == debug.getregistry()["kora.Dialog"], "the dialog's class")
        local ok = gameTree:child("OK")
        assert(box:addComponent(ok) == ok, "the component table comes back")
        assert(box:x() == 0, "node functions reach dialogs through kora.Sprite")
    )"),
        "");
    EXPECT_EQ(widget->GetParent(), dialog->GetComponents());
    widget->Fire();
    EXPECT_EQ(dialog->commands, std::vector<std::string> { "OK" }) << "added with wiring";
}

TEST_F(DialogScripts, AddComponentWantsATable)
{
    SmartPtr<RecordingDialog> dialog = new RecordingDialog(nullptr);
    dialog->SetName("box");
    g_Application->GetGameTree()->AddChild(dialog.Get());
    // Called as a method the script library counts self out of the number.
    const std::string error = Run(R"(local box = gameTree:child("box") box.addComponent(box, 5))");
    EXPECT_NE(error.find("bad argument #2 to 'addComponent' (table expected, got number)"), std::string::npos) << error;
    // An empty table passes the type check and fails only at the later one, so the message
    // differs.
    EXPECT_NE(Run(R"(gameTree:child("box"):addComponent({}))").find("not a C++ object"), std::string::npos);
    EXPECT_EQ(dialog->GetComponents()->GetFirstChild(), nullptr);
}

} // namespace
