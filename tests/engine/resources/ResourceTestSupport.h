#pragma once
#include "engine/core/Application.h"
#include "engine/core/ArchiveMode.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyTree.h"
#include "engine/resources/ResourceManager.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/support/TestEnvironment.h"
#include "tools/sample_images/PictureWriter.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ResourceTesting {

// A private folder that is the current folder while the test runs, as the
// data folder is in a run; the log is captured.
class DataFolderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { m_Log += text; });
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        m_Folder = TestSupport::MakeTempFolder("resources");
        Qor2::Platform::SetCurrentFolder(m_Folder);
        TestSupport::ClearShownMessageBoxes();
    }

    void TearDown() override
    {
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
        Qor2::Platform::SetLogSink(m_PreviousSink);
    }

    // Writes bytes under the data folder; the path is relative to it.
    void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        TestSupport::WriteTextFile(m_Folder + "/" + path, std::string(bytes.begin(), bytes.end()));
    }

    void WritePng(const std::string& path, const SampleImages::PngPicture& picture)
    {
        const std::vector<uint8_t> bytes = SampleImages::EncodePng(picture);
        ASSERT_FALSE(bytes.empty());
        WriteBytes(path, bytes);
    }

    // An RGBA picture from ARGB words.
    void WriteRgba(const std::string& path, int width, int height, const std::vector<uint32_t>& argb)
    {
        WritePng(path, SampleImages::MakeRgbaPicture(width, height, argb));
    }

    bool LogContains(const std::string& text) const { return m_Log.find(text) != std::string::npos; }

    std::string m_Log;
    std::string m_Folder;

private:
    std::string m_StartFolder;
    Qor2::Platform::LogSink m_PreviousSink;
};

// A test application of type App over the data folder, the global
// application for as long as the test runs.
template <class App> class ApplicationFixture : public DataFolderFixture {
protected:
    // Call once "resources.xml" is in the data folder: makes the application
    // and loads the resource descriptions of that file.
    void StartApplication()
    {
        m_Application = boost::make_shared<App>();
        g_Application = m_Application;
        m_Application->GetResourceManager()->AddDescriptionFile("resources.xml");
        m_Application->GetResourceManager()->LoadDescriptions();
    }

    void TearDown() override
    {
        m_Application->Shutdown();
        g_Application.reset();
        m_Application.reset();
        DataFolderFixture::TearDown();
    }

    boost::shared_ptr<App> m_Application;
};

// Adds the description files the sample manifest (properties/application.xml
// under the current folder) gives its resource manager: the hand-written one
// and those the build generates from the sample lists.
inline void AddSampleDescriptions(Qor2::ResourceManager& manager)
{
    Qor2::PropertyStore manifest;
    ASSERT_TRUE(manifest.LoadFile("properties/application.xml", Qor2::ARCHIVE_FILE));
    const auto commands = manifest.GetPropertyVector("commands");
    ASSERT_TRUE(commands);
    for (int32_t i = 0; i < commands->GetCount(); ++i) {
        const auto command = commands->GetItemNode(i);
        const auto files = command && command->GetPropertyString("name") == "resourcemanager"
            ? command->GetPropertyVector("files")
            : nullptr;
        for (int32_t k = 0; files && k < files->GetCount(); ++k)
            manager.AddDescriptionFile(files->GetItemNode(k)->GetPropertyString("file"));
    }
}

// A grey picture whose value is x + y * width (wrapping at 256).
inline SampleImages::PngPicture CountingGreyPicture(int width, int height)
{
    SampleImages::PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = SampleImages::PNG_GREY;
    for (int i = 0; i < width * height; ++i)
        picture.rows.push_back(static_cast<uint8_t>(i));
    return picture;
}

// Every pixel a different opaque colour, so frames can be told apart.
inline std::vector<uint32_t> DistinctPixels(int width, int height)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels.push_back(0xFF000000u | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y));
    }
    return pixels;
}

} // namespace ResourceTesting
