/*
 * Runs the hardware check against simulated adapters and looks at its verdict and at the message
 * box it shows. An adapter that passes is the starting point; a failure comes from spoiling one
 * property of it or from forcing one numbered drawing probe to fail. The box text is put together
 * from the constants given to the check: the text for the cause, an empty line, the help text and
 * a short code. The last test runs the check as a start command, between the command that supplies
 * the constants and one that must still run afterwards.
 */
#include "tests/engine/core/ApplicationTestSupport.h"
#include "tests/engine/graphics/WindowTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "engine/core/BasicProperties.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/HardwareCheck.h"
#include "platform/SoftDirect.h"

#include <boost/make_shared.hpp>

namespace {

using Qor2::Platform::Format;
using Qor2::Platform::SoftAdapter;

// Must pass every step by itself, since the failure cases change this adapter and expect the first
// complaint to be about their change.
SoftAdapter GoodAdapter()
{
    SoftAdapter adapter;
    adapter.identifier.deviceName = "display 0";
    adapter.desktop = { 1024, 768, 60, Format::X8R8G8B8 };
    // The desktop mode is listed among the modes as well, so a test that changes the desktop
    // format has to replace the list too.
    adapter.modes = { adapter.desktop, { 800, 600, 60, Format::X8R8G8B8 } };
    return adapter;
}

// A check whose rendering probe number `failing` fails as if the device had refused.
class FailingCheck : public HardwareCheck {
public:
    FailingCheck(const boost::shared_ptr<Qor2::BasicProperties>& constants, int32_t failing)
        : HardwareCheck(constants)
        , m_Failing(failing)
    {
    }

protected:
    // Forces a single probe to fail and leaves the others to the real verdict, so the earlier
    // probes still have to succeed before the chosen one is reached.
    bool Passed(int32_t failure, Qor2::Platform::Result result) const override
    {
        return failure != m_Failing && HardwareCheck::Passed(failure, result);
    }

private:
    int32_t m_Failing;
};

class HardwareChecking : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Shown boxes are collected outside the fixture and would otherwise carry over from the
        // test before.
        TestSupport::ClearShownMessageBoxes();
        m_Constants = boost::make_shared<Qor2::BasicProperties>();
        // Each cause has its own text, so an expected message shows which constant was picked as
        // well as which code.
        const std::pair<const char*, const char*> texts[] = {
            { "CTEXT_ERROR", "Cannot start" },
            { "CTEXT_ERROR_HELP", "Update the driver. Code:" },
            { "CTEXT_ERROR_NO_DRIVER", "No driver." },
            { "CTEXT_ERROR_WRONG_DIRECTX", "No device." },
            { "CTEXT_ERROR_NO_HARDWARESUPPORT", "Hardware too weak." },
            { "CTEXT_ERROR_WRONG_DRIVER", "Drawing test failed." },
        };
        for (const auto& text : texts)
            m_Constants->Store(boost::make_shared<Qor2::PropertyValue>(text.first, std::string(text.second)));
    }

    bool Run(HardwareCheck& check, std::vector<SoftAdapter> adapters)
    {
        // The adapters have to be in place before Run. They arrive by value and are moved on, so
        // the caller's list is left as it was.
        check.UseAdapters(std::make_unique<Qor2::Platform::SoftDirect>(std::move(adapters)));
        return check.Run();
    }

    std::string ShownText() const
    {
        const auto& boxes = TestSupport::ShownMessageBoxes();
        // If there is not exactly one box, the number of boxes is returned instead, for example
        // "(0 boxes)". The comparison then fails with a readable reason and does not index an
        // empty list.
        return boxes.size() == 1 ? boxes[0].text : "(" + std::to_string(boxes.size()) + " boxes)";
    }

    boost::shared_ptr<Qor2::BasicProperties> m_Constants;
};

TEST_F(HardwareChecking, PassesOnAFittingAdapterAndShowsNothing)
{
    HardwareCheck check(m_Constants);
    EXPECT_TRUE(Run(check, { GoodAdapter() }));
    EXPECT_EQ(check.GetChosenAdapter(), 0);
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

struct FailureCase {
    const char* name;
    // Changes a list that holds one good adapter; it may also empty the list or add to it.
    std::function<void(std::vector<SoftAdapter>&)> spoil;
    std::string expected;
};

class HardwareFailures : public HardwareChecking, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(HardwareFailures, FirstFailingStepShowsItsTextAndCode)
{
    std::vector<SoftAdapter> adapters { GoodAdapter() };
    GetParam().spoil(adapters);
    HardwareCheck check(m_Constants);
    EXPECT_FALSE(Run(check, adapters));
    EXPECT_EQ(ShownText(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, HardwareFailures,
    ::testing::Values(FailureCase { "FramebufferDevice", [](auto& a) { a[0].identifier.deviceName = "framebuf"; },
                          "No driver.\n\nUpdate the driver. Code: ND" },
        FailureCase { "NoAdapter", [](auto& a) { a.clear(); }, "Hardware too weak.\n\nUpdate the driver. Code: HS3" },
        FailureCase { "NoCapabilities", [](auto& a) { a[0].hasCaps = false; },
            "Hardware too weak.\n\nUpdate the driver. Code: HS4" },
        FailureCase { "No32BitMode",
            [](auto& a) {
                // Both the desktop and the only listed mode become 16 bit, so no 32 bit mode is
                // left to find.
                a[0].desktop.format = Format::R5G6B5;
                a[0].modes = { a[0].desktop };
            },
            "Hardware too weak.\n\nUpdate the driver. Code: HS5" },
        FailureCase { "SmallTextures", [](auto& a) { a[0].caps.maxTextureWidth = 512; },
            "Hardware too weak.\n\nUpdate the driver. Code: HS6" },
        FailureCase { "BestAdapterCounts",
            [](auto& a) {
                // The second adapter has no capabilities at all. The code is HS6 and not HS4, so
                // the verdict is about the first adapter, the better of the two.
                a[0].caps.maxTextureHeight = 512;
                a.push_back(GoodAdapter());
                a[1].hasCaps = false;
            },
            "Hardware too weak.\n\nUpdate the driver. Code: HS6" }),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(HardwareChecking, FailedDrawingTestShowsItsNumberUnderTheCaption)
{
    // The adapter itself is fine, so the check gets as far as drawing, and the probe's number 11
    // ends up in the code as WD11.
    FailingCheck check(m_Constants, 11);
    EXPECT_FALSE(Run(check, { GoodAdapter() }));
    const auto& boxes = TestSupport::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Drawing test failed.\n\nUpdate the driver. Code: WD11");
    EXPECT_EQ(boxes[0].caption, "Cannot start");
}

TEST_F(HardwareChecking, WithoutConstantsNothingIsShownButTheCheckStillFails)
{
    // With no constants there is no text to show, but the failed probe must still make Run return
    // false.
    FailingCheck check(nullptr, 7);
    EXPECT_FALSE(Run(check, { GoodAdapter() }));
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

class HardwareCheckCommand : public ApplicationTesting::ManifestFixture {
protected:
    void SetUp() override
    {
        WindowTests::UseDummyVideoWithoutDisplay();
        ManifestFixture::SetUp();
        TestSupport::ClearShownMessageBoxes();
    }
};

// SDL's dummy driver is a display like any other for the check.
TEST_F(HardwareCheckCommand, PassingCheckLetsTheStartGoOn)
{
    // Declared before the application, so it is destroyed after it and the driver lasts for the
    // application's whole life.
    WindowTests::DummyVideoDriver dummy;
    // The commands run in this order. The properties come before the check, and the task manager
    // after it serves as proof that the start went on.
    WriteManifest(R"(<Command name="basicproperties"/><Command name="hardwarecheck"/><Command name="taskmanager"/>)");
    Qor2::Application application(kManifestPath);
    application.ExecuteCommands();
    EXPECT_TRUE(application.IsRunning());
    EXPECT_TRUE(application.GetTaskManager()) << "the commands after the check ran";
    EXPECT_TRUE(TestSupport::ShownMessageBoxes().empty());
}

} // namespace
