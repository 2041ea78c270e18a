#include "tests/support/TestEnvironment.h"

#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace TestSupport {
namespace {

std::vector<Qor2::Platform::MessageBoxRequest> g_Shown;
std::string g_Root;
int g_Counter = 0;

// Gives every test process its own XDG folders and a message-box recorder,
// and removes the folders when the process ends.
class IsolatedEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "brunchley-test-XXXXXX").string();
        g_Root = ::mkdtemp(pattern.data()) ? pattern : std::string();
        ASSERT_FALSE(g_Root.empty());
        for (const char* name : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" }) {
            const std::string folder = g_Root + "/" + name;
            Qor2::Platform::CreateFolders(folder, 0700);
            ::setenv(name, folder.c_str(), 1);
        }
        Qor2::Platform::SetMessageBoxHandler([](const Qor2::Platform::MessageBoxRequest& request) {
            g_Shown.push_back(request);
            return request.buttons == Qor2::Platform::MessageBoxButtons::YesNo ? Qor2::Platform::MessageBoxResult::No
                                                                               : Qor2::Platform::MessageBoxResult::Ok;
        });
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
    }

    void TearDown() override
    {
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
        std::error_code ignored;
        std::filesystem::remove_all(g_Root, ignored);
    }

private:
    std::string m_StartFolder;
};

} // namespace

std::string MakeTempFolder(const std::string& name)
{
    const std::string folder = g_Root + "/tmp/" + std::to_string(++g_Counter) + "-" + name;
    Qor2::Platform::CreateFolders(folder, 0700);
    return folder;
}

const std::string& TestRoot()
{
    return g_Root;
}

const std::vector<Qor2::Platform::MessageBoxRequest>& ShownMessageBoxes()
{
    return g_Shown;
}

void ClearShownMessageBoxes()
{
    g_Shown.clear();
}

void WriteTextFile(const std::string& path, const std::string& contents)
{
    const std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(contents.data(), 1, contents.size(), file);
    std::fclose(file);
}

std::string SourceFolder()
{
    return BRUNCHLEY_SOURCE_DIR;
}

} // namespace TestSupport

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TestSupport::IsolatedEnvironment);
    return RUN_ALL_TESTS();
}

// Modules that the display stack loads and unloads again (the software GL
// driver under Xvfb) would leave the leak checker with frames it cannot name,
// so the third-party suppressions could not match them. Test programs keep
// every loaded module until the process ends.
extern "C" int dlclose(void*)
{
    return 0;
}
