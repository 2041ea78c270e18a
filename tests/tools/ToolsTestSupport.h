#pragma once
#include "tests/support/TestEnvironment.h"
#include "tools/art_lists/ArtList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace ToolsTesting {

#ifndef SAMPLE_FONT_FACE
#error "the tools tests need the sample face"
#endif

// The TrueType face the build makes its sample texts with.
inline std::string SampleFace()
{
    return SAMPLE_FONT_FACE;
}

// A private data folder with a "samples" folder of lists; the tools write
// into its "generated" folder as they do into the data folder.
class SampleFolder : public ::testing::Test {
protected:
    void SetUp() override { m_Data = TestSupport::MakeTempFolder("samples"); }

    void WriteList(const std::string& name, const std::string& text)
    {
        TestSupport::WriteTextFile(m_Data + "/samples/" + name, text);
    }

    std::string Generated(const std::string& path) const { return m_Data + "/generated/" + path; }

    static bool Exists(const std::string& path)
    {
        struct stat status;
        return ::stat(path.c_str(), &status) == 0;
    }

    static std::string Read(const std::string& path)
    {
        std::string text;
        ArtLists::ReadFile(path, text);
        return text;
    }

    std::string m_Data;
};

} // namespace ToolsTesting
