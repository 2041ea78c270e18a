#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

// Names for the rows of parameterised tests, so that the test list and a
// failure say which row it was.
namespace TestSupport {

// The row's index (rows that read alike stay apart), then its text with
// every character a test name may not hold turned into '_'.
std::string RowName(size_t index, const std::string& text);

// The name generator of a table whose rows say what they are in one field.
template <class Case, class Text> auto RowsNamedBy(Text Case::*field)
{
    return [field](const ::testing::TestParamInfo<Case>& info) {
        return RowName(info.index, std::string(info.param.*field));
    };
}

} // namespace TestSupport
