#include "engine/core/Application.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class ApplicationManifest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { m_Log += text; });
    }
    void TearDown() override { Qor2::Platform::SetLogSink(m_PreviousSink); }

    std::string m_Log;
    Qor2::Platform::LogSink m_PreviousSink;
};

// The candidates change the current folder one after the other, so from the
// build tree's bin folder "../../data" reaches the repository's data.
TEST_F(ApplicationManifest, FoundFromTheBuildTree)
{
    Qor2::Application application("properties/application.xml");
    EXPECT_TRUE(application.FindManifest());
    EXPECT_EQ(application.GetDataFolder(), "../../data");
    EXPECT_TRUE(application.IsRunning());
    EXPECT_EQ(Qor2::Platform::GetCurrentFolder(), TestSupport::SourceFolder() + "/data");
}

TEST_F(ApplicationManifest, MissingManifestStopsTheRun)
{
    Qor2::Application application("properties/missing.xml");
    EXPECT_FALSE(application.FindManifest());
    EXPECT_FALSE(application.IsRunning());
    EXPECT_NE(m_Log.find("Error: Couldn't find application manifest file properties/missing.xml\n"), std::string::npos);
}

TEST_F(ApplicationManifest, ServicesStartEmptyAndShutdownTwiceIsHarmless)
{
    Qor2::Application application("properties/application.xml");
    EXPECT_FALSE(application.GetDataManager());
    EXPECT_FALSE(application.GetRenderer());
    EXPECT_EQ(application.GetApplicationName(), "<untitled>");
    application.Shutdown();
    application.Shutdown();
}

} // namespace
