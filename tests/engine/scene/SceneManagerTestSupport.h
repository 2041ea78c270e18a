/*
 * Builds the small engine in which scene tests run and records what scenes and transitions go
 * through. A test defines or adds scenes, requests one, and calls Frame, which runs the scene
 * manager, then the animations and node updates, then the purge. The recording classes append
 * lines to a vector owned by the fixture, so a test can compare the order of steps as plain
 * strings. They ask GetApplicationSceneManager for their manager, so they are made only after the
 * fixture has set up its application. Teardown shuts the application down and compares live object
 * counts with those taken before it was built.
 */
#pragma once
#include "tests/engine/gui/DialogTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/DataManager.h"
#include "engine/core/ObjectFactory.h"
#include "engine/scene/TaskPurge.h"
#include "engine/scene/TaskTickUpdate.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/GameNode.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneManager.h"
#include "engine/gui/SceneTransition.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tests/support/TestEnvironment.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace SceneManagerTesting {

// A scene that writes every step of its life into a shared log.
class RecordingScene : public Qor2::Scene {
public:
    // The node may be null, as in AddScene below, where the name is given to the manager instead.
    RecordingScene(const boost::shared_ptr<Qor2::PropertyNode>& node, std::vector<std::string>* log)
        : Qor2::Scene(node, Qor2::GetApplicationSceneManager())
        , m_Log(log)
    {
    }

    bool Activate() override
    {
        // Logged before the base call, so steps that the base class sets off in turn appear after
        // this one.
        Write("activate");
        return Qor2::Scene::Activate();
    }
    void Deactivate() override
    {
        Write("deactivate");
        Qor2::Scene::Deactivate();
    }
    void OnEntered() override
    {
        Write("entered");
        Qor2::Scene::OnEntered();
    }
    void OnLeft() override
    {
        Write("left");
        Qor2::Scene::OnLeft();
    }
    void CreateComponents() override
    {
        // Counts calls rather than results, so a second build shows even if it would add nothing.
        ++componentBuilds;
        Qor2::Scene::CreateComponents();
    }
    // The base is not asked; the test sets the answer through refuseClose.
    bool OnCloseRequest() override { return refuseClose; }
    void OnCommand(const std::string& command, const boost::shared_ptr<Qor2::PropertyNode>&) override
    {
        // Kept in order of arrival, repeats included, and not passed on to the base class.
        commands.push_back(command);
    }

    int32_t componentBuilds = 0;
    bool refuseClose = false;
    std::vector<std::string> commands;

private:
    void Write(const std::string& what)
    {
        // A null log turns recording off. A scene named S_A writes "S_A activate"; the name is
        // read at each write.
        if (m_Log)
            m_Log->push_back(GetName() + " " + what);
    }

    // Borrowed: the vector must outlive the scene, since teardown may still log into it.
    std::vector<std::string>* m_Log;
};

// A transition whose end the test decides: it swaps and completes when told.
class RecordingTransition : public Qor2::SceneTransition {
public:
    // Has no definition node. The log must not be null here, because the overrides write to it
    // unchecked.
    explicit RecordingTransition(std::vector<std::string>* log)
        : Qor2::SceneTransition(nullptr, Qor2::GetApplicationSceneManager())
        , m_Log(log)
    {
        // Matches the "T" that the overrides write as a literal prefix.
        SetName("T");
    }

    bool Activate() override
    {
        m_Log->push_back("T activate");
        return Qor2::SceneTransition::Activate();
    }
    void Deactivate() override
    {
        m_Log->push_back("T deactivate");
        Qor2::SceneTransition::Deactivate();
    }
    void OnEntered() override
    {
        m_Log->push_back("T entered");
        Qor2::SceneTransition::OnEntered();
    }
    void OnLeft() override
    {
        m_Log->push_back("T left");
        Qor2::SceneTransition::OnLeft();
    }

private:
    std::vector<std::string>* m_Log;
};

// Counts the evictions scenes ask for as they are left.
class EvictionCountingRenderer : public GraphicsTesting::RecordingRenderer {
public:
    // Only counts; the base is not called.
    void EvictManagedResources() override { ++evictions; }
    int32_t evictions = 0;
};

// The services scenes reach: renderer, an 800 x 600 window, object factory
// with the scene and transition types, data manager, both trees and the
// scene manager over them. The frame runs the manager, the update and the
// purge as the task manager would.
class SceneApplication : public DialogTesting::DialogApplication {
public:
    SceneApplication()
    {
        // One object under three pointers: countingRenderer gives access to the count, renderer to
        // the recorded drawing, and m_Renderer is the one DropRenderer takes away.
        countingRenderer = boost::make_shared<EvictionCountingRenderer>();
        renderer = countingRenderer;
        m_Renderer = countingRenderer;
        // Must follow the assignment of m_Renderer, because the factory is bound to the renderer
        // held at this moment. The weak pointer keeps the factory from prolonging its life.
        m_ObjectFactory->RegisterSharedFactory(
            "Image", boost::make_shared<Qor2::ResourceImage::_Factory>(boost::weak_ptr<Qor2::Renderer>(m_Renderer)));
        m_GameTree = new Qor2::GameTree();
        m_AnimTree = new Qor2::AnimTree(nullptr);
        // The trees come first, since the manager and both tasks are given raw pointers to them.
        m_SceneManager = boost::make_shared<Qor2::SceneManager>(m_GameTree.Get(), m_AnimTree.Get());
        m_ObjectFactory->RegisterFactory("Scene", boost::make_shared<Qor2::Scene::_Factory>());
        // Needs the manager as an argument, so it cannot be registered before the manager exists.
        m_ObjectFactory->RegisterFactory("Dialog", boost::make_shared<Qor2::Dialog::_Factory>(m_SceneManager));
        m_ObjectFactory->RegisterFactory("AlphaTransition", boost::make_shared<Qor2::SceneTransitionAlpha::_Factory>());
        m_ObjectFactory->RegisterFactory("SlideTransition", boost::make_shared<Qor2::SceneTransitionSlide::_Factory>());
        m_ObjectFactory->RegisterFactory(
            "FadeBlackTransition", boost::make_shared<Qor2::SceneTransitionFadeBlack::_Factory>());
        m_UpdateTask = boost::make_shared<Qor2::TaskTickUpdate>(m_GameTree.Get(), m_AnimTree.Get());
        m_Purge = boost::make_shared<Qor2::TaskPurge>(m_GameTree.Get(), m_AnimTree.Get());
    }

    void Frame(int32_t ms)
    {
        // The order matters: a switch made by the manager is ticked in the same frame, and the
        // purge comes last so that what became obsolete during the frame is removed at its end.
        m_SceneManager->Update(ms);
        m_UpdateTask->Update(ms);
        m_Purge->Update(ms);
    }

    // Transitions then have nothing to draw scenes with.
    void DropRenderer()
    {
        // Released explicitly, because countingRenderer and renderer still hold the object and
        // resetting this pointer alone would not destroy it.
        m_Renderer->Release();
        m_Renderer.reset();
    }

    // The data manager reads the file anew.
    void LoadDefinitions(const std::string& file)
    {
        m_DataManager->AddFileName(file);
        m_DataManager->Reload();
    }

    boost::shared_ptr<EvictionCountingRenderer> countingRenderer;

private:
    boost::shared_ptr<Qor2::TaskPurge> m_Purge;
};

// A private current folder and a fresh application as g_Application; every
// node and modifier made during a test is gone after it.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the application is built so that its startup messages are caught too.
        // The lambda captures the fixture, so TearDown has to put the old sink back.
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { m_Log += text; });
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        m_Folder = TestSupport::MakeTempFolder("scenes");
        Qor2::Platform::SetCurrentFolder(m_Folder);
        // Taken before the application exists, so the nodes of its own trees must be gone at the
        // end as well.
        m_NodesBefore = Qor2::GameNode::GetLiveCount();
        m_ModifiersBefore = Qor2::Modifier::GetLiveCount();
        app = boost::make_shared<SceneApplication>();
        g_Application = app;
        // Borrowed from the application and valid until TearDown.
        manager = app->GetSceneManager().get();
    }

    void TearDown() override
    {
        manager = nullptr;
        // Shut down while g_Application is still set, so code running during shutdown can reach
        // it. Both shared pointers are then dropped before the counts are compared.
        app->Shutdown();
        g_Application.reset();
        app.reset();
        EXPECT_EQ(Qor2::GameNode::GetLiveCount(), m_NodesBefore) << "nodes leaked";
        EXPECT_EQ(Qor2::Modifier::GetLiveCount(), m_ModifiersBefore) << "modifiers leaked";
        Qor2::Platform::SetCurrentFolder(m_StartFolder);
        Qor2::Platform::SetLogSink(m_PreviousSink);
    }

    RecordingScene* AddScene(const std::string& name)
    {
        // The test does not delete the scene; it is left to the manager, and the node count in
        // TearDown would reveal one left behind.
        auto* scene = new RecordingScene(nullptr, &log);
        manager->AddScene(name, scene);
        return scene;
    }

    // Writes the definitions and has the data manager read them.
    void Define(const std::string& definitions)
    {
        // The added root lets a test pass several sibling nodes. A second call overwrites the
        // file.
        TestSupport::WriteTextFile(m_Folder + "/defs.xml", "<root>" + definitions + "</root>");
        app->LoadDefinitions("defs.xml");
    }

    // Empties the log, so the next comparison sees only steps taken since.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    bool LogContains(const std::string& text) const { return m_Log.find(text) != std::string::npos; }

    boost::shared_ptr<SceneApplication> app;
    Qor2::SceneManager* manager = nullptr;
    std::vector<std::string> log;
    std::string m_Folder;
    // Text from the platform's log sink, not to be confused with log, which holds the life steps.
    std::string m_Log;

private:
    Qor2::Platform::LogSink m_PreviousSink;
    std::string m_StartFolder;
    int32_t m_NodesBefore = 0;
    int32_t m_ModifiersBefore = 0;
};

using Names = std::vector<std::string>;

} // namespace SceneManagerTesting
