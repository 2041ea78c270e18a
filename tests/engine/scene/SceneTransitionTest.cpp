/*
 * Runs the slide, cross fade and colour fade from scene S_A to S_B and checks positions, alpha and
 * phases at chosen times. A test defines a transition, StartTransition requests S_B through it
 * with a frame of 0 ms, and further frames move simulated time on by exact amounts. At the end of
 * a transition the manager is given S_B as its next scene and shows it in a later frame. The
 * loading tests also keep a real loader thread busy behind an atomic gate, so that the colour fade
 * stays dark until the test lets loading finish.
 */
#include "tests/engine/scene/SceneManagerTestSupport.h"

#include "engine/core/ObjectFactory.h"
#include "engine/graphics/BatchBuffers.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/gui/Label.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceObject.h"
#include "platform/Clock.h"
#include "tests/support/RowNames.h"

#include <algorithm>
#include <atomic>

namespace {

using SceneManagerTesting::SceneFixture;

// A resource that takes 20 ms to load on the loader thread until the test
// opens the gate. The loader holds the manager's lock for each load, so a
// long load would also hold the frame; many short ones keep the queue busy.
class GatedResource : public Qor2::ResourceObject {
public:
    // Keeps a reference to the flag, not a copy, so opening the gate also affects resources that
    // already exist. The flag must outlive them.
    GatedResource(const boost::shared_ptr<Qor2::PropertyNode>& node, const std::atomic<bool>& open)
        : Qor2::ResourceObject(node)
        , m_Open(open)
    {
    }
    bool Load() override
    {
        // Read once per load: a load already asleep when the gate opens still finishes its 20 ms,
        // and later ones do not wait.
        if (!m_Open)
            Qor2::Platform::SleepMilliseconds(20);
        SetLoaded();
        return true;
    }
    // There is no object behind this resource; only its loading time matters.
    boost::shared_ptr<Qor2::BaseObject> GetObject() override { return nullptr; }

    class _Factory : public Qor2::SharedFactory {
    public:
        explicit _Factory(const std::atomic<bool>& open)
            : m_Open(open)
        {
        }
        boost::shared_ptr<Qor2::BaseObject> Create(boost::shared_ptr<Qor2::PropertyNode> node) override
        {
            // Passes the same flag on, so one gate rules every resource made here.
            return boost::make_shared<GatedResource>(node, m_Open);
        }

    private:
        const std::atomic<bool>& m_Open;
    };

private:
    const std::atomic<bool>& m_Open;
};

// Two scenes, S_A shown first, and the transition definitions of a test.
class TransitionFixture : public SceneFixture {
protected:
    void DefineWith(const std::string& transitions)
    {
        // The transitions are siblings of the scenes, inside the same "scenes" node.
        Define(R"(<Node id="scenes"><Scene id="S_A"/><Scene id="S_B"/>)" + transitions + "</Node>");
        // Plain scenes made from their definitions. Both pointers are borrowed; the test does not
        // delete them.
        a = manager->CreateScene("S_A", "");
        b = manager->CreateScene("S_B", "");
        ActivateSceneByName("S_A", manager);
        // S_A has to be shown before a transition starts, as it is the outgoing scene.
        app->Frame(16);
    }

    // Names the transition and requests S_B; the frame switches to the
    // transition and its animation starts in the same frame, so it takes no
    // time here.
    template <typename T> T* StartTransition(const std::string& key)
    {
        // Set before S_B is requested, so that the request goes through this transition.
        manager->SetTransition(key);
        // Gives null when the definition made another type, which is why callers assert on the
        // result before using it.
        T* transition = dynamic_cast<T*>(manager->GetTransition());
        ActivateSceneByName("S_B", manager);
        // With 0 ms the holders and alphas read afterwards are still at their starting values.
        app->Frame(0);
        return transition;
    }

    // Frames of ms until S_B is shown; how many it took, or -1.
    int32_t FramesUntilIncomingShown(int32_t ms, int32_t limit)
    {
        // The frame runs before the check, so the smallest count is 1 and at least one frame
        // passes for a positive limit.
        for (int32_t frame = 1; frame <= limit; ++frame) {
            app->Frame(ms);
            if (manager->GetShownScene() == b)
                return frame;
        }
        return -1;
    }

    Qor2::Scene* a = nullptr;
    Qor2::Scene* b = nullptr;
};

TEST_F(TransitionFixture, SlideMovesBothScenesAcrossInItsTime)
{
    // The window is 800 wide, so a slide from the left starts at x = -800 and covers 800 in 500
    // ms.
    DefineWith(R"(<SlideTransition id="SLIDE" direction="left" time="500" moveprevious="true" movenext="true"/>)");
    auto* slide = StartTransition<Qor2::SceneTransitionSlide>("SLIDE");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(manager->GetShownScene(), slide);
    // From the left edge in, out to the right, along x only.
    EXPECT_FLOAT_EQ(slide->GetIncomingHolder()->GetX(), -800.0f);
    EXPECT_FLOAT_EQ(slide->GetIncomingHolder()->GetY(), 0.0f);
    EXPECT_FLOAT_EQ(slide->GetOutgoingHolder()->GetX(), 0.0f);
    // Both scenes are drawn by the slide only.
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
    EXPECT_EQ(b->GetActivityState(), Qor2::SCENE_INACTIVE);

    // Half of the 500 ms: the incoming holder is at -800 + 400 = -400 and the outgoing one at 0 +
    // 400 = 400.
    app->Frame(250);
    EXPECT_FLOAT_EQ(slide->GetIncomingHolder()->GetX(), -400.0f);
    EXPECT_FLOAT_EQ(slide->GetOutgoingHolder()->GetX(), 400.0f);
    EXPECT_FLOAT_EQ(slide->GetOutgoingHolder()->GetY(), 0.0f);
    // 490 ms in total, 10 short of the end, so no next scene may be set yet.
    app->Frame(240);
    EXPECT_EQ(manager->GetNextScene(), nullptr) << "not complete before 500 ms";
    // Reaches 500 ms exactly, and both holders must stand on their end positions, not near them.
    app->Frame(10);
    EXPECT_FLOAT_EQ(slide->GetIncomingHolder()->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(slide->GetOutgoingHolder()->GetX(), 800.0f);
    EXPECT_LE(FramesUntilIncomingShown(16, 2), 2);
    EXPECT_TRUE(b->IsVisible());
    EXPECT_EQ(b->GetActivityState(), Qor2::SCENE_CURRENT);
    // The manager lets go of the transition once the incoming scene is shown.
    EXPECT_EQ(manager->GetTransition(), nullptr);
}

// One row: a direction as written in the definition, and where the incoming holder must stand at
// the start.
struct SlideCase {
    const char* direction;
    float incomingX;
    float incomingY;
};

// Joins the fixture with the row parameter, so each direction runs as a test with its own
// application.
class SlideDirections : public TransitionFixture, public ::testing::WithParamInterface<SlideCase> { };

TEST_P(SlideDirections, IncomingSceneStartsOnTheNamedSide)
{
    const SlideCase& c = GetParam();
    // Neither move option is given; the starting side depends on the direction alone.
    DefineWith(std::string(R"(<SlideTransition id="SLIDE" time="100" direction=")") + c.direction + "\"/>");
    auto* slide = StartTransition<Qor2::SceneTransitionSlide>("SLIDE");
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->GetIncomingHolder()->GetX(), c.incomingX) << c.direction;
    EXPECT_FLOAT_EQ(slide->GetIncomingHolder()->GetY(), c.incomingY) << c.direction;
    // The outgoing scene stays put unless asked to move.
    app->Frame(50);
    EXPECT_FLOAT_EQ(slide->GetOutgoingHolder()->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(slide->GetOutgoingHolder()->GetY(), 0.0f);
}

// The sides differ by one window size, 800 along x and 600 along y. A corner such as "bottomright"
// uses both offsets, while "center" uses none and starts in place. The rows are named by their
// direction, so the directions have to differ from each other.
INSTANTIATE_TEST_SUITE_P(Sides, SlideDirections,
    ::testing::Values(SlideCase { "top", 0.0f, -600.0f }, SlideCase { "bottomright", 800.0f, 600.0f },
        SlideCase { "right", 800.0f, 0.0f }, SlideCase { "center", 0.0f, 0.0f },
        // Not an anchor name: the transition's own anchor kind, top-left.
        SlideCase { "sideways", -800.0f, -600.0f }),
    TestSupport::RowsNamedBy(&SlideCase::direction));

TEST_F(TransitionFixture, SlideWithoutDirectionPicksAnEdgeAtRandom)
{
    DefineWith(R"(<SlideTransition id="SLIDE" time="100"/>)");
    auto* slide = StartTransition<Qor2::SceneTransitionSlide>("SLIDE");
    ASSERT_NE(slide, nullptr);
    // The edge is random, so the test accepts any of the four rather than one fixed value.
    const int32_t direction = slide->GetDirection();
    EXPECT_TRUE(direction == Qor2::ANCHOR_TOP || direction == Qor2::ANCHOR_LEFT || direction == Qor2::ANCHOR_RIGHT
        || direction == Qor2::ANCHOR_BOTTOM)
        << direction;
}

TEST_F(TransitionFixture, SlideWithoutTimeCompletesInItsFirstStep)
{
    DefineWith(R"(<SlideTransition id="SLIDE" direction="left"/>)");
    ASSERT_NE(StartTransition<Qor2::SceneTransitionSlide>("SLIDE"), nullptr);
    EXPECT_LE(FramesUntilIncomingShown(16, 3), 3);
}

// The smallest x of the vertices drawn into a fresh picture by draw.
template <typename Draw> float LeftmostDrawnX(SceneManagerTesting::SceneApplication& app, Draw draw)
{
    // Draws into a separate render image, so the caller can have a single node drawn outside the
    // normal frame.
    const boost::shared_ptr<Qor2::Image> picture = app.GetRenderer()->CreateRenderImage("probe", 800, 600, false, true);
    const boost::shared_ptr<Qor2::Graphics> graphics = picture->CreateGraphics();
    // The renderer collects slices across calls. Clearing them here leaves only what draw
    // produces.
    app.renderer->drawnSlices.clear();
    graphics->Begin();
    draw(*graphics);
    // The slices are read only after the drawing has been ended.
    graphics->End();
    // Returned unchanged when nothing was drawn, so a comparison with a position inside the window
    // then fails.
    float leftmost = 1e9f;
    for (const auto& slice : app.renderer->drawnSlices) {
        for (const Qor2::BatchVertex& vertex : slice.vertices)
            leftmost = std::min(leftmost, vertex.x);
    }
    return leftmost;
}

TEST_F(TransitionFixture, SlideDrawsTheOutgoingSceneWhereItsHolderStands)
{
    DefineWith(R"(<SlideTransition id="SLIDE" direction="left" time="500" moveprevious="true" movenext="false"/>)");
    // Gives S_A something to draw. Its left edge is at 0 within the scene, so the leftmost vertex
    // equals the offset of the holder. The box is parented to the scene and not deleted here.
    auto* box = new Qor2::Sprite(0.0f, 0.0f, 20.0f, 20.0f);
    box->SetDrawMode(1);
    Qor2::GameNode::SetParent(box, a);
    auto* slide = StartTransition<Qor2::SceneTransitionSlide>("SLIDE");
    ASSERT_NE(slide, nullptr);
    // Half of the 500 ms moves the outgoing holder to 800 / 2 = 400.
    app->Frame(250);
    // Rendered directly, so the recorded vertices come from the slide and not from the rest of the
    // tree.
    const float leftmost = LeftmostDrawnX(*app, [slide](Qor2::Graphics& graphics) { slide->Render(graphics); });
    EXPECT_NEAR(leftmost, 400.0f, 1.0f);
    // Drawn for the slide only: neither scene shows on its own.
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
}

TEST_F(TransitionFixture, CrossFadeFadesAPictureOfTheOutgoingScene)
{
    // With wait="false" the scenes are swapped when the fade starts, not at its end.
    DefineWith(R"(<AlphaTransition id="FADE" time="400" wait="false"/>)");
    auto* fade = StartTransition<Qor2::SceneTransitionAlpha>("FADE");
    ASSERT_NE(fade, nullptr);
    // The picture covers the window, hence the 800 x 600 checks below.
    Qor2::Sprite* picture = fade->GetSceneImageSprite();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetParent(), fade);
    EXPECT_EQ(picture->GetResourceImage()->GetWidth(), 800);
    EXPECT_EQ(picture->GetResourceImage()->GetHeight(), 600);
    // Swapped at once: the incoming scene shows below the picture.
    EXPECT_EQ(a->GetActivityState(), Qor2::SCENE_INACTIVE);
    EXPECT_TRUE(b->IsVisible());

    // Alpha falls from 1 to 0 in 400 ms, so 200 ms leave 0.5.
    app->Frame(200);
    EXPECT_NEAR(picture->GetAlpha(), 0.5f, 0.001f);
    app->Frame(200);
    EXPECT_NEAR(picture->GetAlpha(), 0.0f, 0.001f);
    EXPECT_LE(FramesUntilIncomingShown(16, 2), 2);
}

TEST_F(TransitionFixture, CrossFadeWithoutAPictureStillCompletes)
{
    DefineWith(R"(<AlphaTransition id="FADE" time="400" wait="true"/>)");
    // Dropped after S_A was shown but before the transition starts, which is when the picture
    // would be taken.
    app->DropRenderer();
    auto* fade = StartTransition<Qor2::SceneTransitionAlpha>("FADE");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetSceneImageSprite(), nullptr);
    EXPECT_LE(FramesUntilIncomingShown(16, 2), 2);
    // At most two frames of 16 ms have passed, far less than the 400 ms of the fade: without a
    // picture the swap does not wait for that time.
    EXPECT_TRUE(b->IsVisible());
}

TEST_F(TransitionFixture, FadeThroughAColourDarkensSwapsAndBrightens)
{
    DefineWith(R"(<FadeBlackTransition id="DARK" color="#00FF0000" time="300" wait="true"/>)");
    auto* dark = StartTransition<Qor2::SceneTransitionFadeBlack>("DARK");
    ASSERT_NE(dark, nullptr);
    // Pure red whatever the alpha byte says, as a rectangle over the window.
    EXPECT_FLOAT_EQ(dark->GetColor().red, 1.0f);
    EXPECT_FLOAT_EQ(dark->GetColor().green, 0.0f);
    EXPECT_FLOAT_EQ(dark->GetColor().blue, 0.0f);
    EXPECT_FLOAT_EQ(dark->GetWidth(), 800.0f);
    EXPECT_FLOAT_EQ(dark->GetHeight(), 600.0f);
    EXPECT_EQ(dark->GetDrawMode(), 1);
    EXPECT_FLOAT_EQ(dark->GetAlpha(), 0.0f);
    // Unlike in the slide, S_A stays visible here, because the darkening rectangle is drawn over
    // it.
    EXPECT_TRUE(a->IsVisible()) << "the outgoing scene shows under the darkening";

    // Alpha rises from 0 to 1 in 300 ms, so it is 0.5 after 150 ms.
    app->Frame(150);
    EXPECT_NEAR(dark->GetAlpha(), 0.5f, 0.001f);
    app->Frame(150);
    EXPECT_NEAR(dark->GetAlpha(), 1.0f, 0.001f);
    // Dark: nothing is loading, so it swaps and brightens.
    for (int i = 0; i < 2 && dark->GetPhase() != Qor2::SceneTransitionFadeBlack::PHASE_BRIGHTENING; ++i)
        app->Frame(16);
    // Asserted, since the checks below only make sense after the swap.
    ASSERT_EQ(dark->GetPhase(), Qor2::SceneTransitionFadeBlack::PHASE_BRIGHTENING);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    EXPECT_EQ(a->GetActivityState(), Qor2::SCENE_INACTIVE);
    // Brightening takes the full 300 ms again, so darkening and brightening together last 600 ms
    // plus the frames between them.
    app->Frame(300);
    EXPECT_NEAR(dark->GetAlpha(), 0.0f, 0.001f);
    EXPECT_LE(FramesUntilIncomingShown(16, 2), 2);
}

TEST_F(TransitionFixture, CompletingEveryAnimationEndsTheSlideInTheNextFrame)
{
    // 5000 ms is far beyond the 32 ms of frames run below, so only CompleteAll can end this slide.
    DefineWith(R"(<SlideTransition id="SLIDE" direction="top" time="5000" movenext="true"/>)");
    ASSERT_NE(StartTransition<Qor2::SceneTransitionSlide>("SLIDE"), nullptr);
    app->Frame(16);
    // Passing the tree itself as the start covers the animations of every container below it.
    app->GetAnimTree()->CompleteAll(app->GetAnimTree());
    // Already set without another frame: completion names S_B at once, and the next frame carries
    // out the switch.
    EXPECT_EQ(manager->GetNextScene(), b);
    app->Frame(16);
    EXPECT_EQ(manager->GetShownScene(), b);
}

// The section "slow" loads until the gate opens; the label shows meanwhile.
class LoadingFixture : public TransitionFixture {
protected:
    // Only describes the section; loading starts when a test calls LoadSection. The base runs
    // first, because it makes the application and the folder used here.
    void SetUp() override
    {
        TransitionFixture::SetUp();
        // The application above does not register labels, and the loading definitions contain one
        // as a component.
        app->GetObjectFactory()->RegisterFactory("Label", boost::make_shared<Qor2::Label::_Factory>());
        app->GetObjectFactory()->RegisterSharedFactory("Gated", boost::make_shared<GatedResource::_Factory>(gate));
        std::string resources;
        // With the gate closed, 200 loads of 20 ms keep the loader busy for at least 4 seconds of
        // real time. The frames use simulated time and need far less.
        for (int i = 0; i < 200; ++i)
            resources += "<Gated id=\"G" + std::to_string(i) + "\" file=\"g" + std::to_string(i) + ".bin\"/>";
        TestSupport::WriteTextFile(m_Folder + "/slow.xml",
            "<root><Vector id=\"Sections\"><Section name=\"slow\">" + resources + "</Section></Vector></root>");
        app->GetResourceManager()->AddDescriptionFile("slow.xml");
        app->GetResourceManager()->LoadDescriptions();
    }

    void TearDown() override
    {
        // Opened even if a test stopped early with the gate closed. Waiting comes before the base
        // teardown, so the loader thread is done with the resources and the gate before the
        // application goes away.
        gate = true;
        app->GetResourceManager()->WaitForLoading();
        TransitionFixture::TearDown();
    }

    // Frames of ms until the fade is dark.
    void DarkenWith(Qor2::SceneTransitionFadeBlack* dark)
    {
        // Bounded at 20 frames, or 2000 ms, so a fade that never gets dark fails instead of
        // looping forever.
        for (int i = 0; i < 20 && dark->GetPhase() == Qor2::SceneTransitionFadeBlack::PHASE_DARKENING; ++i)
            app->Frame(100);
        // The fade stops in this phase because the section is still loading; otherwise it would go
        // on to brighten.
        ASSERT_EQ(dark->GetPhase(), Qor2::SceneTransitionFadeBlack::PHASE_DARK);
    }

    // Written by the test thread while the loader thread reads it, hence atomic.
    std::atomic<bool> gate { false };
};

TEST_F(LoadingFixture, LabelShowsWithGrowingDotsWhileSectionsLoad)
{
    DefineWith(R"(<FadeBlackTransition id="DARK" time="300" showdelay="1000" showtime="1500">
                    <Vector id="components"><Label name="LOADING_LABEL" text="Loading"/></Vector>
                  </FadeBlackTransition>)");
    // Started before the transition, so the fade finds loading under way when it gets dark.
    app->GetResourceManager()->LoadSection("slow");
    auto* dark = StartTransition<Qor2::SceneTransitionFadeBlack>("DARK");
    ASSERT_NE(dark, nullptr);
    Qor2::Label* label = dark->GetLoadingLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetParent(), dark);
    EXPECT_FLOAT_EQ(label->GetAlpha(), 0.0f);
    DarkenWith(dark);

    // 900 ms of the 1000 ms delay; the next frame takes it to 1050.
    app->Frame(900);
    EXPECT_FLOAT_EQ(label->GetAlpha(), 0.0f) << "not before the show delay";
    app->Frame(150);
    EXPECT_EQ(label->GetText().GetString(), "Loading") << "shown 50 ms ago: no dot yet";
    // By these frames the label has been shown for 350, 650, 950 and 1250 ms. The texts fit one
    // dot more per 300 ms, starting over after three: 950 / 300 gives 3 dots, 1250 / 300 gives 4
    // and so none.
    app->Frame(300);
    EXPECT_EQ(label->GetText().GetString(), "Loading.");
    app->Frame(300);
    EXPECT_EQ(label->GetText().GetString(), "Loading..");
    app->Frame(300);
    EXPECT_EQ(label->GetText().GetString(), "Loading...");
    app->Frame(300);
    EXPECT_EQ(label->GetText().GetString(), "Loading");
    EXPECT_GT(label->GetAlpha(), 0.9f);
    EXPECT_EQ(dark->GetPhase(), Qor2::SceneTransitionFadeBlack::PHASE_DARK) << "still loading";
    // A black screen alone does not swap the scenes; S_A stays current until loading has ended.
    EXPECT_EQ(a->GetActivityState(), Qor2::SCENE_CURRENT) << "not swapped while dark and loading";

    gate = true;
    // Waits in real time, so the following frames find loading finished whatever the speed of the
    // machine.
    app->GetResourceManager()->WaitForLoading();
    // Shown for 1350 ms of its 1500.
    app->Frame(100);
    // Loading is over, yet the fade stays dark: once the label has appeared, its show time holds
    // the swap back.
    EXPECT_EQ(dark->GetPhase(), Qor2::SceneTransitionFadeBlack::PHASE_DARK);
    app->Frame(100);
    EXPECT_EQ(dark->GetPhase(), Qor2::SceneTransitionFadeBlack::PHASE_BRIGHTENING);
    EXPECT_TRUE(b->IsVisible());
}

TEST_F(LoadingFixture, LoadThatEndsBeforeTheShowDelayNeverShowsTheLabel)
{
    DefineWith(R"(<FadeBlackTransition id="DARK" time="300" showdelay="1000">
                    <Vector id="components"><Label name="LOADING_LABEL" text="Loading"/></Vector>
                  </FadeBlackTransition>)");
    app->GetResourceManager()->LoadSection("slow");
    auto* dark = StartTransition<Qor2::SceneTransitionFadeBlack>("DARK");
    ASSERT_NE(dark, nullptr);
    DarkenWith(dark);
    // Half of the show delay, so the label has not appeared when loading ends.
    app->Frame(500);
    gate = true;
    app->GetResourceManager()->WaitForLoading();
    // A single short frame is enough, as no show time has to run out for a label that was not
    // shown.
    app->Frame(16);
    EXPECT_EQ(dark->GetPhase(), Qor2::SceneTransitionFadeBlack::PHASE_BRIGHTENING);
    EXPECT_FLOAT_EQ(dark->GetLoadingLabel()->GetAlpha(), 0.0f);
}

} // namespace
