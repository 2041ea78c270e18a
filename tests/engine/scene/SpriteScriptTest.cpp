/*
 * Drives a native sprite from Lua and then looks at the native object. The sprite hangs in the
 * game tree, so the script finds it by name, calls native node functions and sees a class script
 * function on the same object.
 */
#include "tests/engine/scene/ScriptedApplicationFixture.h"

#include "engine/core/Lua.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/Sprite.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

using Qor2::SmartPtr;
using Qor2::Sprite;

class SpriteScripts : public ScriptTesting::ScriptedApplication { };

TEST_F(SpriteScripts, ASpriteAnswersToTheNodeAndSpriteClassMethods)
{
    SmartPtr<Sprite> sprite = new Sprite(7.0f, 9.0f, 10.0f, 10.0f);
    g_Application->GetGameTree()->AddChild(sprite.Get());
    sprite->SetName("cup");
    // Brings the matrices up to date first; otherwise a dirty flag left from construction could
    // satisfy the last matrix check.
    sprite->UpdateMatrices();
    EXPECT_EQ(Run(R"(
        local cup = gameTree:child("cup")
        assert(getmetatable(cup) == debug.getregistry()["kora.Sprite"])
        assert(cup:x() == 7 and cup:y() == 9, "native node functions")
        cup:moveBy(1, 1)
        assert(type(cup.every) == "function", "the sprite class script")
    )"),
        "");
    EXPECT_FLOAT_EQ(sprite->GetX(), 8.0f);
    EXPECT_TRUE(sprite->IsMatrixDirty()) << "a script move goes through the sprite's setter";
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

} // namespace
