/*
 * Runs the splash scene against real files on disk. The fixture loads the background's section,
 * reads one PNG and one JPEG placeholder, then makes a fresh temporary folder the current one.
 * Tests write copies of those pictures, and a branding.xml where they need one, before they enter
 * the scene. A table of cases checks which pictures appear and in what order; the other tests
 * check the start without the intro and the switch to SCENE_LOAD, which waits for both the
 * pictures and the resource loading.
 */
#include "tests/game/scenes/StartupScenesTestSupport.h"

#include "game/scenes/SceneSplash.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using StartupTesting::StartupFixture;

// A file that cannot be opened gives an empty string, not an error, which is why SetUp asserts
// that both pictures have bytes.
std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The splash reads its pictures from the current folder: each test gets a
// folder of its own with the files it names, copied from the generated
// placeholders (a JPEG for ".jpg").
class SplashFixture : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked here before the resources are used.
        if (HasFatalFailure())
            return;
        // The background's section loads from the data folder before the
        // folder changes.
        Resources().LoadSection(SceneSplash::kBackgroundSection);
        Resources().WaitForLoading();
        const std::string data = TestSupport::SourceFolder() + "/data/generated/images/";
        m_Png = ReadBytes(data + "splash/SPLASH_NUMBER_1.png");
        m_Jpg = ReadBytes(data + "preloading/SPLASH_PHOTO.jpg");
        ASSERT_FALSE(m_Png.empty());
        ASSERT_FALSE(m_Jpg.empty());
        m_Folder = TestSupport::MakeTempFolder("splash");
        ASSERT_TRUE(Qor2::Platform::SetCurrentFolder(m_Folder));
    }

    void AddPicture(const std::string& file)
    {
        // The size test keeps size() - 4 from wrapping on short names. For "splash/splash1.jpg",
        // 18 characters, the compare starts at 14 and matches; other endings, ".JPG" included, get
        // the PNG bytes.
        const bool jpeg = file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0;
        TestSupport::WriteTextFile(m_Folder + "/" + file, jpeg ? m_Jpg : m_Png);
    }

    void SetBranding(const std::string& keys)
    {
        TestSupport::WriteTextFile(m_Folder + "/splash/branding.xml", "<root>" + keys + "</root>");
    }

    SceneSplash* Splash() { return SceneOf<SceneSplash>("SCENE_SPLASH"); }

    // Runs the splash until it has switched (or 60 s of frames).
    void RunSplash()
    {
        Enter("SCENE_SPLASH");
        // RunUntil's condition dereferences the scene, so a missing one must end the helper here.
        ASSERT_TRUE(Splash());
        EXPECT_TRUE(RunUntil([this] { return Splash()->HasSwitched(); }, 60000));
    }

    std::string m_Folder;
    std::string m_Png;
    std::string m_Jpg;
};

struct ChainCase {
    const char* name;
    std::vector<std::string> files;
    std::string branding;
    std::vector<std::string> shown;
};

class SplashChain : public SplashFixture, public ::testing::WithParamInterface<ChainCase> { };

TEST_P(SplashChain, ShowsThePicturesFoundOnDiskInOrder)
{
    for (const std::string& file : GetParam().files)
        AddPicture(file);
    if (!GetParam().branding.empty())
        SetBranding(GetParam().branding);
    RunSplash();
    EXPECT_EQ(Splash()->GetShownPictures(), GetParam().shown);
    EXPECT_TRUE(Splash()->IsImagesDone());
}

// With splash1 and splash3 on disk the missing 2 ends the run, so 3 is not shown. With splash1 as
// both .jpg and .png only the .jpg appears. Turning the animation off drops the sundrimoor picture
// and the background alike.
const ChainCase kChainCases[] = {
    { "OnlyTheIntroWithoutNumberedPictures", {}, "", { "SPLASH_BACKGROUND" } },
    { "TheFirstIntroPictureBeforeTheBackground", { "images/splash/sundrimoor.png" }, "",
        { "images/splash/sundrimoor.png", "SPLASH_BACKGROUND" } },
    { "AGapEndsTheNumbers", { "splash/splash1.png", "splash/splash3.png" }, "",
        { "SPLASH_BACKGROUND", "splash/splash1.png" } },
    { "JpgBeforePng", { "splash/splash1.jpg", "splash/splash1.png" }, "",
        { "SPLASH_BACKGROUND", "splash/splash1.jpg" } },
    { "TheImagesFolderStandsIn", { "images/splash/splash1.png", "splash/splash2.png" }, "",
        { "SPLASH_BACKGROUND", "images/splash/splash1.png", "splash/splash2.png" } },
    { "IntroPicturesOff", { "images/splash/sundrimoor.png", "splash/splash1.png" },
        R"(<Boolean id="SHOW_LARKSPIRE_ANIMATION" value="false"/>)", { "splash/splash1.png" } },
};

INSTANTIATE_TEST_SUITE_P(Pictures, SplashChain, ::testing::ValuesIn(kChainCases),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(SplashFixture, WithTheIntroOffTheFirstPictureShowsAtOnceOnBlack)
{
    AddPicture("splash/splash1.png");
    SetBranding(R"(<Boolean id="SHOW_LARKSPIRE_ANIMATION" value="false"/><Integer id="SPLASH_FADE_TIME" value="300"/>
                   <Integer id="SPLASH_DISPLAY_TIME" value="1000"/>)");
    Enter("SCENE_SPLASH");
    EXPECT_EQ(Splash()->GetFadeTime(), 300);
    EXPECT_EQ(Splash()->GetDisplayTime(), 1000);
    ASSERT_TRUE(Splash()->GetBackdrop());
    EXPECT_FLOAT_EQ(Splash()->GetBackdrop()->GetAlpha(), 1.0f) << "black at once";
    // The alpha is read as soon as the picture exists, when a 300 ms fade-in would still leave it
    // partly clear.
    ASSERT_TRUE(RunUntil([this] { return Splash()->FindChild("splash/splash1.png", false) != nullptr; }, 400));
    EXPECT_FLOAT_EQ(dynamic_cast<Qor2::Sprite*>(Splash()->FindChild("splash/splash1.png", false))->GetAlpha(), 1.0f)
        << "no fade-in";
}

TEST_F(SplashFixture, SwitchesToTheLoadingSceneRightAfterTheLastPictureWhenLoadingIsDone)
{
    AddPicture("splash/splash1.png");
    Enter("SCENE_SPLASH");
    ASSERT_TRUE(RunUntil([this] { return Splash()->IsImagesDone(); }, 20000));
    EXPECT_FALSE(Splash()->HasSwitched());
    Frame();
    EXPECT_TRUE(Splash()->HasSwitched());
    // After this frame the switch may be pending or already made, so the name comes from the next
    // scene if there is one, else from the current one.
    EXPECT_EQ(Scenes().GetNextScene() ? Scenes().GetNextScene()->GetName() : CurrentSceneName(), "SCENE_LOAD");
}

TEST_F(SplashFixture, WaitsOnBlackUntilLoadingEnds)
{
    Enter("SCENE_SPLASH");
    HoldSection("held", 1, 0);
    ASSERT_TRUE(Resources().LoadSection("held"));
    ASSERT_TRUE(RunUntil([this] { return Splash()->IsImagesDone(); }, 20000));
    Frames(50);
    EXPECT_FALSE(Splash()->HasSwitched());
    EXPECT_EQ(CurrentSceneName(), "SCENE_SPLASH");
    EXPECT_FLOAT_EQ(Splash()->GetBackdrop()->GetAlpha(), 1.0f);
    // The gate opens before the wait, because the held section cannot finish loading while it is
    // closed.
    m_GateOpen = true;
    Resources().WaitForLoading();
    Frame();
    EXPECT_TRUE(Splash()->HasSwitched());
    EXPECT_TRUE(RunUntil([this] { return CurrentSceneName() == "SCENE_LOAD"; }, 2000));
}

} // namespace
