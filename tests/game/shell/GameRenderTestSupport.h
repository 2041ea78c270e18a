#pragma once
#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/ObjectFactory.h"
#include "engine/scene/TaskRender.h"
#include "engine/resources/ResourceFont.h"
#include "engine/resources/ResourceImage.h"
#include "engine/scene/GameNode.h"
#include "game/app/GameTypes.h"
#include "platform/FileSystem.h"
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/RenderTestSupport.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace GameRenderTesting {

// An application whose renderer is the software device under test: the
// engine's and the game's types, with pictures and fonts made by that
// renderer. A test adds the services its data needs.
class RenderedApplication : public ApplicationTesting::RendererApplication {
public:
    explicit RenderedApplication(const boost::shared_ptr<Qor2::Renderer>& renderer)
        : RendererApplication(renderer)
    {
        CreateObjectFactory();
        RegisterGameTypes(*m_ObjectFactory);
        m_ObjectFactory->RegisterSharedFactory("Image", boost::make_shared<Qor2::ResourceImage::_Factory>(renderer));
        m_ObjectFactory->RegisterSharedFactory("Font", boost::make_shared<Qor2::ResourceFont::_Factory>(renderer));
    }

    // Empty global constants and a resource manager, for data a test
    // describes itself rather than through the manifest.
    void CreateBareServices()
    {
        m_BasicProperties = boost::make_shared<Qor2::BasicProperties>();
        CreateResourceManager();
    }
};

// Game nodes below a root, drawn by the software device, with the
// application above as g_Application over a data folder that is the current
// folder while the test runs.
class GameRenderFixture : public RenderTesting::RendererD3DFixture {
protected:
    // Starts the device (after any MakeWindow), enters the folder and makes
    // the application.
    void StartIn(const std::string& folder)
    {
        Start();
        m_StartFolder = Qor2::Platform::GetCurrentFolder();
        ASSERT_TRUE(Qor2::Platform::SetCurrentFolder(folder));
        m_Application = boost::make_shared<RenderedApplication>(m_Renderer);
        g_Application = m_Application;
    }

    void TearDown() override
    {
        root = nullptr;
        if (m_Application)
            m_Application->Shutdown();
        g_Application.reset();
        m_Application.reset();
        if (!m_StartFolder.empty())
            Qor2::Platform::SetCurrentFolder(m_StartFolder);
        RendererD3DFixture::TearDown();
    }

    // One frame of the root's tree, as the back buffer shows it.
    RenderTesting::Picture Draw()
    {
        EXPECT_TRUE(Frame([&](Qor2::Graphics& graphics) { Qor2::TaskRender::RenderTree(root.Get(), graphics); }));
        return BackBuffer();
    }

    boost::shared_ptr<RenderedApplication> m_Application;
    Qor2::SmartPtr<Qor2::GameNode> root = new Qor2::GameNode("root");

private:
    std::string m_StartFolder;
};

} // namespace GameRenderTesting
