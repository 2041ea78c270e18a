#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/gui/DialogTestSupport.h"

#include "engine/core/Lua.h"
#include "engine/gui/Dialog.h"
#include "engine/scene/GameNode.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <sstream>

namespace {

using DialogTesting::RecordingDialog;
using DialogTesting::Widget;
using Qor2::SmartPtr;

std::string ReadSourceFile(const std::string& path)
{
    std::ifstream in(TestSupport::SourceFolder() + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The application as the sample manifest starts it, with the sample class
// scripts of nodes and sprites.
class DialogScripts : public ApplicationTesting::ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        TestSupport::ClearShownMessageBoxes();
        for (const char* script : { "data/script/GameNode.lua", "data/script/Sprite.lua" })
            TestSupport::WriteTextFile(m_Folder + "/" + std::string(script).substr(5), ReadSourceFile(script));
        WriteManifest(R"(<Command name="taskmanager"/><Command name="lua"/><Command name="animtree"/>)"
                      R"(<Command name="gametree"/>)");
        g_Application = boost::make_shared<Qor2::Application>(kManifestPath);
        g_Application->CreateObjectFactory();
        ASSERT_TRUE(g_Application->ExecuteCommands());
    }

    void TearDown() override
    {
        g_Application->Shutdown();
        g_Application.reset();
        ManifestFixture::TearDown();
    }

    std::string Run(const std::string& code)
    {
        lua_State* raw = g_Application->GetLua()->Raw();
        if (luaL_loadstring(raw, code.c_str()) != LUA_OK || lua_pcall(raw, 0, 0, 0) != LUA_OK) {
            const std::string error = lua_tostring(raw, -1);
            lua_pop(raw, 1);
            return error;
        }
        return std::string();
    }
};

TEST_F(DialogScripts, AddComponentWiresTheComponentAndReturnsIt)
{
    SmartPtr<RecordingDialog> dialog = new RecordingDialog(nullptr);
    dialog->SetName("box");
    g_Application->GetGameTree()->AddChild(dialog.Get());
    SmartPtr<Widget> widget = new Widget(SceneTesting::MakeDefinition("Widget", { { "name", "OK" } }));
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
    EXPECT_NE(Run(R"(gameTree:child("box"):addComponent({}))").find("not a C++ object"), std::string::npos);
    EXPECT_EQ(dialog->GetComponents()->GetFirstChild(), nullptr);
}

} // namespace
