/*
 * Gives tests an application whose services they fill in by hand, plus a folder and a log of their
 * own. SetUp redirects the log, enters a temporary folder and publishes the application through
 * g_Application; TearDown undoes this. Derived fixtures must call SetUp here before they set any
 * service, because the application does not exist earlier.
 */
#pragma once
#include "engine/core/Application.h"
#include "engine/core/ArchiveMode.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>

namespace DataFilesTesting {

// An application whose services the tests put in place directly.
class ServiceApplication : public Qor2::Application {
public:
    ServiceApplication()
        : Application("properties/application.xml")
    {
    }

    void SetFileArchive(boost::shared_ptr<Qor2::FileArchive> archive) { m_FileArchive = std::move(archive); }
    void SetDataManager(boost::shared_ptr<Qor2::DataManager> dataManager) { m_DataManager = std::move(dataManager); }
    void SetObjectFactory(boost::shared_ptr<Qor2::ObjectFactory> factory) { m_ObjectFactory = std::move(factory); }
    void SetBasicProperties(boost::shared_ptr<Qor2::BasicProperties> constants)
    {
        m_BasicProperties = std::move(constants);
    }
};

// A private current folder, a captured log and a fresh g_Application.
class DataFilesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // object dies.
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { m_Log += text; });
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        m_Folder = TestSupport::MakeTempFolder("data");
        Qor2::Platform::SetCurrentFolder(m_Folder);
        m_Application = boost::make_shared<ServiceApplication>();
        g_Application = m_Application;
        TestSupport::ClearShownMessageBoxes();
    }

    void TearDown() override
    {
        // The global shares ownership with m_Application, so both must let go before the
        // application can be destroyed.
        g_Application.reset();
        m_Application.reset();
        // The archive mode is a global; without this a test that changes it would affect the ones
        // after it.
        g_DefaultArchiveMode = Qor2::ARCHIVE_FILE;
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
        Qor2::Platform::SetLogSink(m_PreviousSink);
    }

    std::string PathOf(const std::string& name) const { return m_Folder + "/" + name; }
    bool LogContains(const std::string& text) const { return m_Log.find(text) != std::string::npos; }

    boost::shared_ptr<ServiceApplication> m_Application;
    std::string m_Folder;
    std::string m_Log;

private:
    Qor2::Platform::LogSink m_PreviousSink;
    std::string m_StartFolder;
};

} // namespace DataFilesTesting
