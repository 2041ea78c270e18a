/*
 * Checks that inserting into a UTF-8 string places text by character index, with indices outside
 * the text clamped to its ends.
 */
#include "engine/core/UTF8String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct InsertCase {
    const char* name;
    int32_t index;
    std::string expected;
};

class UTF8StringInsert : public ::testing::TestWithParam<InsertCase> { };

// "é" is two bytes: indices count characters, not bytes.
TEST_P(UTF8StringInsert, InsertsBeforeTheCharacterAtTheIndex)
{
    // The letter takes bytes 1 and 2, so index 2 means byte 3. Three characters plus two make 5
    // wherever the insertion lands.
    Qor2::UTF8String text("a\xC3\xA9z");
    text.Insert(GetParam().index, "XY");
    EXPECT_EQ(text.GetString(), GetParam().expected) << GetParam().name;
    EXPECT_EQ(text.Length(), 5) << "the cached length follows";
}

// The case names become part of the test names, where googletest accepts letters, digits and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, UTF8StringInsert,
    ::testing::Values(InsertCase { "front", 0, "XYa\xC3\xA9z" }, InsertCase { "after_two_bytes", 2, "a\xC3\xA9XYz" },
        InsertCase { "before_two_bytes", 1, "aXY\xC3\xA9z" }, InsertCase { "at_end", 3, "a\xC3\xA9zXY" },
        InsertCase { "past_end", 9, "a\xC3\xA9zXY" }, InsertCase { "negative", -2, "XYa\xC3\xA9z" }),
    [](const ::testing::TestParamInfo<InsertCase>& info) { return std::string(info.param.name); });

} // namespace
