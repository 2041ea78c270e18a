/*
 * Checks a button that opens a web address when clicked. The platform's opener is replaced by one
 * that writes the addresses down, so a click starts no browser. The tests follow a click from the
 * address to the click function, check which addresses are refused, that a full-screen window is
 * minimised first, and how a picture file is cut into frames.
 */
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/engine/gui/ButtonTestSupport.h"

#include "engine/core/Application.h"
#include "engine/gui/ButtonURL.h"
#include "platform/WebAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GuiTesting::Keys;
using GuiTesting::Recorder;
using Qor2::ButtonURL;
using Qor2::SmartPtr;

// Addresses reach the recording opener instead of a browser.
class OpenerRecording {
public:
    // The function given here runs before the address is written down, so a test can look at the
    // state of things at the moment of opening.
    explicit OpenerRecording(std::function<void()> onOpen = {})
    {
        // The opener holds a pointer to this object, so the object must neither move nor end while
        // the opener is installed. The destructor puts the previous opener back.
        m_Previous = Qor2::Platform::SetWebAddressOpener([this, onOpen](const std::string& address) {
            if (onOpen)
                onOpen();
            opened.push_back(address);
            return true;
        });
    }
    ~OpenerRecording() { Qor2::Platform::SetWebAddressOpener(m_Previous); }

    std::vector<std::string> opened;

private:
    Qor2::Platform::WebAddressOpener m_Previous;
};

ButtonURL* MakeLink(const std::string& url)
{
    return new ButtonURL(SceneTesting::MakeDefinition("ButtonURL", Keys { { "url", url } }));
}

class LinkButton : public GuiTesting::NodeLeakFixture { };

TEST_F(LinkButton, ClickOpensTheAddressThenRunsTheClickFunction)
{
    OpenerRecording opener;
    Recorder recorder;
    SmartPtr<ButtonURL> link = MakeLink("https://example.org/recipes?day=1&x=2");
    link->SetMethod(&recorder, Recorder::OnClick);
    // 7 is what Recorder::OnClick returns, so the link hands that answer on and does not make up
    // its own.
    EXPECT_EQ(link->Invoke(link.Get()), 7) << "the click function's answer";
    EXPECT_EQ(opener.opened, (std::vector<std::string> { "https://example.org/recipes?day=1&x=2" }));
    EXPECT_EQ(recorder.clicks, 1);
    EXPECT_EQ(recorder.lastSender, static_cast<void*>(link.Get()));
}

TEST_F(LinkButton, WithoutClickFunctionNothingOpens)
{
    OpenerRecording opener;
    SmartPtr<ButtonURL> link = MakeLink("http://example.org");
    // The address is a valid one; the missing click function alone keeps it from being opened.
    link->InvokeIfSet(link.Get());
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(LinkButton, AddressesOtherThanWebAddressesAreRefused)
{
    OpenerRecording opener;
    Recorder recorder;
    // The samples cover other schemes, a bare path, a blank inside the address, a scheme without a
    // host and text that starts like a command-line option. A refused address is already empty
    // once the link is made, before a click.
    for (const char* address : { "file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)",
             "https://example.org/a b", "http://", "-e https://example.org" }) {
        SmartPtr<ButtonURL> link = MakeLink(address);
        EXPECT_EQ(link->GetAddress(), "") << address;
        link->SetMethod(&recorder, Recorder::OnClick);
        EXPECT_EQ(link->Invoke(link.Get()), 7) << "the click function still runs";
    }
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(recorder.clicks, 6);
}

class LinkButtonInFullScreen : public WindowTests::WindowFixture { };

TEST_F(LinkButtonInFullScreen, TheWindowIsMinimisedBeforeTheAddressOpens)
{
    m_Window->SetFullscreen(true);
    ASSERT_TRUE(m_Window->IsFullscreen());
    bool minimisedAtOpen = false;
    // The flag is taken inside the opener, because a look at the window after the click would not
    // tell which of the two came first.
    OpenerRecording opener([&] { minimisedAtOpen = m_Window->IsMinimized(); });
    Recorder recorder;
    SmartPtr<ButtonURL> link = MakeLink("https://example.org");
    link->SetMethod(&recorder, Recorder::OnClick);
    link->InvokeIfSet(link.Get());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_TRUE(minimisedAtOpen);
}

} // namespace

namespace {

// An application whose renderer makes memory textures.
class PictureApplication : public Qor2::Application {
public:
    PictureApplication()
        : Qor2::Application("properties/application.xml")
    {
        // Kept under its own type next to the base's m_Renderer, so that the fixture can release
        // it when the test ends.
        renderer = boost::make_shared<GraphicsTesting::RecordingRenderer>();
        m_Renderer = renderer;
    }
    boost::shared_ptr<GraphicsTesting::RecordingRenderer> renderer;
};

class LinkButtonPicture : public ResourceTesting::DataFolderFixture {
protected:
    void SetUp() override
    {
        // The base prepares the data folder the picture is written to, so it goes first here and
        // last in the tear-down.
        DataFolderFixture::SetUp();
        m_Application = boost::make_shared<PictureApplication>();
        g_Application = m_Application;
        WriteRgba("link.png", 20, 80, ResourceTesting::DistinctPixels(20, 80));
    }
    void TearDown() override
    {
        // The global pointer goes first; the fixture's own pointer keeps the application alive
        // until its renderer has been released.
        g_Application.reset();
        m_Application->renderer->Release();
        m_Application.reset();
        DataFolderFixture::TearDown();
    }

    boost::shared_ptr<PictureApplication> m_Application;
};

TEST_F(LinkButtonPicture, PictureFileIsCutIntoFramesOfOneColumn)
{
    // The picture is 20 wide and 80 high. Four frames below one another are 80 / 4 = 20 high, two
    // are 80 / 2 = 40, and the width stays 20.
    SmartPtr<ButtonURL> link = new ButtonURL(SceneTesting::MakeDefinition("ButtonURL", { { "file", "link.png" } }));
    EXPECT_EQ(link->GetFrameCount(), 4) << "four frames unless told otherwise";
    EXPECT_FLOAT_EQ(link->GetWidth(), 20.0f);
    EXPECT_FLOAT_EQ(link->GetHeight(), 20.0f);

    SmartPtr<ButtonURL> two
        = new ButtonURL(SceneTesting::MakeDefinition("ButtonURL", { { "file", "link.png" }, { "frames", "2" } }));
    EXPECT_EQ(two->GetFrameCount(), 2);
    EXPECT_FLOAT_EQ(two->GetHeight(), 40.0f);

    SmartPtr<ButtonURL> missing = new ButtonURL(
        SceneTesting::MakeDefinition("ButtonURL", { { "file", "gone.png" }, { "width", "30" }, { "height", "12" } }));
    EXPECT_FALSE(missing->GetResourceImage()) << "a file that does not load leaves the picture as it was";
    EXPECT_FLOAT_EQ(missing->GetWidth(), 30.0f);
}

} // namespace
