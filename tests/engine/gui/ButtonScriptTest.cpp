/*
 * Lets Lua scripts fetch a button from the application's game tree and change its enabled state,
 * then compares with what C++ sees. Run gives an empty text when the script went through and the
 * error text otherwise, so failed asserts inside a script show up in the comparison.
 */
#include "tests/engine/scene/ScriptedApplicationFixture.h"
#include "tests/engine/scene/SpriteTestSupport.h"

#include "engine/core/Lua.h"
#include "engine/gui/Button.h"
#include "engine/scene/GameNode.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

using Qor2::Button;
using Qor2::SmartPtr;

class ButtonScripts : public ScriptTesting::ScriptedApplication { };

TEST_F(ButtonScripts, ScriptsReadAndSetTheEnabledState)
{
    SmartPtr<Button> button = new Button(SceneTesting::MakeDefinition("Button", { { "name", "ok" } }));
    g_Application->GetGameTree()->AddChild(button.Get());
    EXPECT_EQ(Run(R"(
        local ok = gameTree:child("ok")
        assert(getmetatable(ok) == debug.getregistry()["kora.Button"])
        assert(ok:enabled() == true and ok:isEnabled() == true)
        assert(ok:setEnabled(false) == ok)
        assert(ok:enabled() == false)
        ok:setEnabled(1)
        assert(ok:isEnabled() == true)
        ok:setEnabled()
        assert(ok:isEnabled() == false, "a missing value turns the button off")
        assert(type(ok.x) == "function", "the sprite's and node's methods stay reachable")
    )"),
        "");
    EXPECT_FALSE(button->IsEnabled());
    // Called with a dot, the methods get no self or the wrong one; the error text tells which
    // check refused it.
    EXPECT_NE(Run(R"(gameTree:child("ok").setEnabled())").find("value expected"), std::string::npos);
    EXPECT_NE(Run(R"(gameTree:child("ok").enabled(gameTree))").find("not a Button"), std::string::npos);
}

} // namespace
