#pragma once
#include "engine/core/Application.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/support/TestEnvironment.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace ApplicationTesting {

// An application whose renderer is the test's, so that the pictures and
// letters nodes make are made and drawn by it.
class RendererApplication : public Qor2::Application {
public:
    explicit RendererApplication(const boost::shared_ptr<Qor2::Renderer>& renderer)
        : Qor2::Application("properties/application.xml")
    {
        m_Renderer = renderer;
    }
};

// Captures the log and puts a manifest of the given commands in a private
// folder that becomes the current folder, as FindManifest would make it.
class ManifestFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { m_Log += text; });
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        m_Folder = TestSupport::MakeTempFolder("manifest");
        Qor2::Platform::SetCurrentFolder(m_Folder);
    }

    void TearDown() override
    {
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
        Qor2::Platform::SetLogSink(m_PreviousSink);
    }

    void WriteManifest(const std::string& commands)
    {
        WriteRawManifest("<root>\n<Vector id=\"commands\">\n" + commands + "\n</Vector>\n</root>\n");
    }

    void WriteRawManifest(const std::string& text) { TestSupport::WriteTextFile(m_Folder + "/" + kManifestPath, text); }

    bool LogContains(const std::string& text) const { return m_Log.find(text) != std::string::npos; }

    static constexpr const char* kManifestPath = "properties/application.xml";

    std::string m_Log;
    std::string m_Folder;

private:
    std::string m_StartFolder;
    Qor2::Platform::LogSink m_PreviousSink;
};

// A manifest run as the application's start-up runs it: the object factory,
// then the commands. The application is shut down after the test.
class CommandFixture : public ManifestFixture {
protected:
    void TearDown() override
    {
        if (m_Application)
            m_Application->Shutdown();
        m_Application.reset();
        ManifestFixture::TearDown();
    }

    bool Run(const std::string& commands)
    {
        WriteManifest(commands);
        m_Application = boost::make_shared<Qor2::Application>(kManifestPath);
        m_Application->CreateObjectFactory();
        return m_Application->ExecuteCommands();
    }

    boost::shared_ptr<Qor2::Application> m_Application;
};

} // namespace ApplicationTesting
