/*
 * Calls the sprite functions from short Lua chunks and checks the outcome through the C++ getters
 * or through asserts in the chunk itself. Run returns an empty string when a chunk ran through and
 * the error text otherwise, so comparing with "" also catches a failed Lua assert. Two
 * parameterised suites cover the argument forms of setScale and the messages for wrong arguments;
 * the remaining tests each take one group of functions, and the last looks at where the functions
 * come from.
 */
#include "tests/engine/scene/SpriteScriptTestSupport.h"
#include "tests/engine/scene/SpriteTestSupport.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Qor2::Sprite;

class SpriteFunctions : public SceneTesting::ScriptedSprites {
protected:
    void SetUp() override
    {
        ScriptedSprites::SetUp();
        // The sprite is 20 wide and 10 high with its top left corner at (100, 100); the anchor and
        // inside tests below count on these numbers.
        sprite = AddSprite("s", 100.0f, 100.0f);
    }

    Sprite* sprite = nullptr;
};

struct ScaleCase {
    const char* call;
    float x;
    float y;
};

class SpriteScaleArguments : public SpriteFunctions, public ::testing::WithParamInterface<ScaleCase> { };

TEST_P(SpriteScaleArguments, SetBothScales)
{
    // 5 and 6 occur in none of the calls, so an axis that was left alone can be told from one that
    // was set: {x = 2} gives 2 and 6, {y = '3'} gives 5 and 3.
    sprite->SetScaleX(5.0f);
    sprite->SetScaleY(6.0f);
    ASSERT_EQ(Run(GetParam().call), "") << GetParam().call;
    EXPECT_FLOAT_EQ(sprite->GetScaleX(), GetParam().x) << GetParam().call;
    EXPECT_FLOAT_EQ(sprite->GetScaleY(), GetParam().y) << GetParam().call;
}

INSTANTIATE_TEST_SUITE_P(Calls, SpriteScaleArguments,
    ::testing::Values(ScaleCase { "s:setScale()", 1.0f, 1.0f }, ScaleCase { "s:setScale(2)", 2.0f, 2.0f },
        ScaleCase { "s:setScale({x = 2})", 2.0f, 6.0f }, ScaleCase { "s:setScale({y = '3'})", 5.0f, 3.0f },
        ScaleCase { "s:setScale(2, 3)", 2.0f, 3.0f }),
    TestSupport::RowsNamedBy(&ScaleCase::call));

struct ErrorCase {
    const char* call;
    const char* error;
};

class SpriteArgumentErrors : public SpriteFunctions, public ::testing::WithParamInterface<ErrorCase> { };

TEST_P(SpriteArgumentErrors, RaiseTheLibrarysMessage)
{
    // Only a fragment is compared, since Lua may put the chunk's name and line in front of the
    // message.
    const std::string error = Run(GetParam().call);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << GetParam().call << " gave: " << error;
}

// In the first row the surplus 3 is the fourth value on the stack, as self comes first; Lua leaves
// self out of the count for a colon call and reports #3. The last three rows call with a dot, so
// the value in brackets takes the place of self. A number given as an anchor name is read as text,
// hence the option '4'.
INSTANTIATE_TEST_SUITE_P(Calls, SpriteArgumentErrors,
    ::testing::Values(ErrorCase { "s:setScale(1, 2, 3)", "bad argument #3 to 'setScale' (too many arguments)" },
        ErrorCase { "s:setScale('big')", "table expected, got string" },
        ErrorCase { "s:setScale(1, 'x')", "number expected, got string" },
        ErrorCase { "s:setSkew()", "value expected" }, ErrorCase { "s:setSkew(1)", "table expected, got number" },
        ErrorCase { "s:setSkew(1, 2, 3)", "too many arguments" },
        ErrorCase { "s:setAnchorPoint(4)", "invalid option '4'" },
        ErrorCase { "s:setAnchorPoint(true)", "table expected, got boolean" },
        ErrorCase { "s:setPivotPoint()", "wrong number of arguments" },
        ErrorCase { "s:relocateAnchorPoint('middle')", "invalid option 'middle'" },
        ErrorCase { "s:isInside(1, 2, 3)", "too few arguments" }, ErrorCase { "s:isInside()", "too few arguments" },
        ErrorCase { "s:setAlpha('x')", "number expected, got string" },
        ErrorCase { "s:setAlpha(1, 2)", "too many arguments" },
        ErrorCase { "s:setColor(1)", "table expected, got number" },
        ErrorCase { "s:setColor({}, {})", "must have one table argument" },
        ErrorCase { "s:newChildSprite()", "must have one table argument" },
        ErrorCase { "s:firstFrame(1)", "too many arguments" },
        ErrorCase { "s:beginSimultaneousAnimation(1)", "wrong number of arguments" },
        ErrorCase { "s:addSequentialAnimation({})", "wrong number of arguments" },
        ErrorCase { "s.alpha({})", "not a C++ object" }, ErrorCase { "s.alpha(5)", "table expected, got number" },
        ErrorCase { "kora.Sprite.alpha(gameTree)", "not a C++ object" }),
    TestSupport::RowsNamedBy(&ErrorCase::call));

TEST_F(SpriteFunctions, AnchorsByNameTableOrPoint)
{
    ASSERT_EQ(Run("s:setAnchorPoint('center')"), "");
    EXPECT_EQ(sprite->GetAnchor().kind, Qor2::ANCHOR_CENTER);
    EXPECT_FLOAT_EQ(sprite->GetAnchorX(), 10.0f);
    // A table replaces only the fields it has: y becomes 2 while x keeps the 10 that 'center' gave
    // it, half the width of 20.
    ASSERT_EQ(Run("s:setAnchorPoint({y = 2})"), "");
    EXPECT_EQ(sprite->GetAnchor().kind, Qor2::ANCHOR_CUSTOM);
    EXPECT_FLOAT_EQ(sprite->GetAnchorX(), 10.0f) << "a missing field keeps the offset";
    EXPECT_FLOAT_EQ(sprite->GetAnchorY(), 2.0f);

    // Relocating moves the position along with the anchor: from (0, 0) to the bottom right corner
    // adds the size, so x is 100 + 20 = 120 and y is 100 + 10 = 110. The second relocation takes
    // it back.
    ASSERT_EQ(Run("s:setAnchorPoint(0, 0); s:relocateAnchorPoint('bottomright')"), "");
    EXPECT_EQ(sprite->GetAnchor().kind, Qor2::ANCHOR_BOTTOMRIGHT);
    EXPECT_FLOAT_EQ(sprite->GetX(), 120.0f) << "relocating keeps the picture where it was";
    EXPECT_FLOAT_EQ(sprite->GetY(), 110.0f);
    ASSERT_EQ(Run("s:relocateAnchorPoint(0, 0)"), "");
    EXPECT_FLOAT_EQ(sprite->GetX(), 100.0f);
    EXPECT_EQ(Run("assert(s:left() == 100 and s:top() == 100 and s:width() == 20 and s:height() == 10)"), "");

    ASSERT_EQ(Run("s:setPivotPoint(3, 4)"), "");
    EXPECT_FLOAT_EQ(sprite->GetPivot().offset.x, 3.0f);
    EXPECT_FLOAT_EQ(sprite->GetPivot().offset.y, 4.0f);
}

TEST_F(SpriteFunctions, ColourChangesOnlyTheGivenChannels)
{
    // An alpha other than 1 shows that setColor leaves a channel alone when the table lacks it.
    // The green of 'x' is no number; it raises no error and green ends at 1.
    sprite->SetAlpha(0.25f);
    ASSERT_EQ(Run("s:setColor({red = 0.5, green = 'x'})"), "");
    EXPECT_EQ(sprite->GetColor(), Qor2::Color(0.25f, 0.5f, 1.0f, 1.0f));
    ASSERT_EQ(Run("assert(s:setAlpha(0.75) == 0.75 and s:alpha() == 0.75)"), "");
}

TEST_F(SpriteFunctions, ScaleAndSkewAnswerNewTables)
{
    // The returned tables are copies: writing to k or c must not reach the sprite, and two calls
    // give two different tables. The setters are the way to change it.
    ASSERT_EQ(Run(R"(
        s:setSkew(0.5, 0.25)
        local k = s:skew()
        assert(k.x == 0.5 and k.y == 0.25)
        k.x = 3
        assert(s:skew().x == 0.5 and s:skew() ~= s:skew())
        s:setSkew({y = 1})
        assert(s:skew().x == 0.5 and s:skew().y == 1)
        local c = s:scale()
        c.x = 9
        assert(s:scale().x == 1)
        s:setRotation(1.5)
        assert(s:rotation() == 1.5)
    )"),
        "");
}

TEST_F(SpriteFunctions, FramesAndFlips)
{
    // Without an image the sprite counts as having one frame, so lastFrame has to stay at 0.
    ASSERT_EQ(Run("s:lastFrame(); assert(s:frame() == 0 and s:frameCount() == 1)"), "");
    sprite->SetResourceImage(SceneTesting::MakeFramesImage(4, 10, 10));
    ASSERT_EQ(Run(R"(
        assert(s:frameCount() == 4)
        s:lastFrame()
        assert(s:frame() == 3)
        s:setFrame(2)
        assert(s:frame() == 2)
        s:firstFrame()
        assert(s:frame() == 0)
        s:setFlipImageHorizontal(1)
        s:setFlipImageVertical(nil)
    )"),
        "");
    // Any true value sets a flip, as 1 does here, while nil clears it. The 0 after the horizontal
    // flip is taken back shows that the vertical one was never set.
    EXPECT_NE(sprite->GetFlipFlags(), 0u);
    ASSERT_EQ(Run("s:setFlipImageHorizontal(false)"), "");
    EXPECT_EQ(sprite->GetFlipFlags(), 0u);
}

TEST_F(SpriteFunctions, InsideTestsTakeTwoNumbersOrAPointTable)
{
    // The sprite covers x from 100 to 120 and y from 100 to 110, so (119, 109) is inside and x =
    // 125 is not. 'a' and 'b' become the point (0, 0), which lies outside.
    EXPECT_EQ(Run(R"(
        assert(s:isInside(105, 105))
        assert(s:isInside({x = 119, y = '109'}))
        assert(not s:isInside(125, 105))
        assert(not s:isInside('a', 'b'), 'values that are no numbers count as 0')
    )"),
        "");
}

TEST_F(SpriteFunctions, NewSpritesFromOptionTables)
{
    ASSERT_EQ(Run(R"(
        child = s:newChildSprite({name = 'kid', x = 4, alpha = 0.5})
        assert(child:parent() == s and child:alpha() == 0.5 and s:child('kid') == child)
        loose = kora.Sprite.new({name = 'loose', y = 7})
        assert(loose:parent() == nil and loose:y() == 7)
        assert(getmetatable(loose) == debug.getregistry()['kora.Sprite'])
        loose:setObsolete()
    )"),
        "");
    // "new" leaves the sprite to whoever attaches it; here the test takes it.
    lua_getglobal(Raw(), "loose");
    // The script table keeps the native pointer under "__cpp"; the raw read bypasses metamethods.
    // The key is replaced by its value, which leaves the table and the pointer to pop. Taking the
    // pointer into a SmartPtr gives the parentless sprite an owner until the test ends.
    lua_pushstring(Raw(), "__cpp");
    lua_rawget(Raw(), -2);
    Qor2::SmartPtr<Qor2::GameNode> owned(static_cast<Qor2::GameNode*>(lua_touserdata(Raw(), -1)));
    lua_pop(Raw(), 2);
    ASSERT_TRUE(owned);
    EXPECT_TRUE(owned->IsObsolete());
    EXPECT_FLOAT_EQ(sprite->FindChild("kid", false)->GetX(), 4.0f);
}

TEST_F(SpriteFunctions, NativeFunctionsBesideTheClassScriptAndTheNodeFunctions)
{
    // Functions from the class script, the node and the native sprite code all have to be
    // reachable together; if one set replaced another, the type would be 'nil' here.
    EXPECT_EQ(Run(R"(
        assert(type(s.every) == 'function', 'class script')
        assert(type(s.moveBy) == 'function' and s:x() == 100, 'node functions')
        assert(type(kora.Sprite.addSequentialAnimation) == 'function')
    )"),
        "");
}

} // namespace
