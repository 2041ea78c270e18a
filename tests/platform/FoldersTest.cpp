/*
 * Checks that the data, config and runtime folders follow the XDG variables and that the program
 * folder is an absolute path.
 */
#include "platform/Folders.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qor2::Platform;

TEST(Folders, XdgFoldersComeFromTheEnvironment)
{
    EXPECT_EQ(GetDataHome(), TestSupport::TestRoot() + "/XDG_DATA_HOME");
    EXPECT_EQ(GetConfigHome(), TestSupport::TestRoot() + "/XDG_CONFIG_HOME");
    EXPECT_EQ(GetRuntimeFolder(), TestSupport::TestRoot() + "/XDG_RUNTIME_DIR");
}

TEST(Folders, RelativeXdgValueFallsBackToHome)
{
    // Copied into a string because the setenv call below may invalidate the pointer that getenv
    // returned.
    const std::string saved = std::getenv("XDG_CONFIG_HOME");
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(GetConfigHome(), "/home/player/.config");
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST(Folders, ProgramFolderHoldsTheTestProgram)
{
    const std::string folder = GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
}
