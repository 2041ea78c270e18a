/*
 * Checks how requests for a mouse cursor are collected and turned into the cursor the window
 * shows. A MouseCursorCounter stands for one cursor id and, while active, keeps its owner in the
 * window's request list for that id. A frame then picks the highest requested id and shows it as a
 * system cursor, a hidden pointer or an animated custom cursor. The window, its listener and the
 * Frame helper come from the input fixture.
 */
#include "tests/engine/graphics/InputTestSupport.h"
#include "tests/engine/graphics/RecordingRenderer.h"

#include "engine/graphics/CustomCursor.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/MouseCursorCounter.h"
#include "engine/scene/Sprite.h"

namespace {

// The pointer is placed by warping it inside the window, which the dummy
// driver takes as the desktop's pointer; on a shared display other tests
// would move it too.
class CursorRequests : public InputTesting::InputFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because placing the pointer needs the window.
        InputFixture::SetUp();
        m_Owner = new Qor2::Sprite(0.0f, 0.0f, 10.0f, 10.0f);
        m_Other = new Qor2::Sprite(0.0f, 0.0f, 10.0f, 10.0f);
        PlacePointer(100, 100);
        ASSERT_TRUE(m_Window->IsCursorInside()) << "the pointer could not be placed";
    }

    void PlacePointer(int x, int y)
    {
        // The warp counts from the window's corner, so the client origin is added to the position.
        // A frame has to follow before the window is asked about the pointer.
        int32_t originX = 0;
        int32_t originY = 0;
        m_Window->GetClientOrigin(originX, originY);
        SDL_WarpMouseInWindow(SDL_GetWindowFromID(m_Window->GetNativeWindowId()), originX + x, originY + y);
        Frame();
    }

    int32_t CursorChanges() const
    {
        int32_t changes = 0;
        for (const Qor2::Message& message : m_Listener->messages)
            changes += message.GetId() == Qor2::MSG_CURSOR_CHANGED ? 1 : 0;
        return changes;
    }

    // The counters are given raw pointers to these sprites. Counters are locals of the tests and
    // are gone before the fixture releases the sprites.
    Qor2::SmartPtr<Qor2::Sprite> m_Owner;
    Qor2::SmartPtr<Qor2::Sprite> m_Other;
};

TEST_F(CursorRequests, HighestRequestedIdWinsAndRemovingItFallsBack)
{
    Qor2::MouseCursorCounter hand(1);
    Qor2::MouseCursorCounter beam(3);
    hand.SetOwner(m_Owner.Get());
    beam.SetOwner(m_Other.Get());
    hand.SetActive(true);
    beam.SetActive(true);
    Frame();
    EXPECT_EQ(m_Window->GetCurrentCursorId(), 3);
    EXPECT_EQ(m_Window->GetSystemCursor(), Qor2::eSystemCursor::IBeam);

    // The request for id 1 stayed listed while 3 was showing, so it takes over without being made
    // again.
    beam.SetActive(false);
    Frame();
    EXPECT_EQ(m_Window->GetCurrentCursorId(), 1);
    EXPECT_EQ(m_Window->GetSystemCursor(), Qor2::eSystemCursor::Hand);

    {
        // The counter lives in a block of its own: its end withdraws the request without a call to
        // SetActive. The shown cursor is checked after the next frame.
        Qor2::MouseCursorCounter none(8);
        none.SetOwner(m_Owner.Get());
        none.SetActive(true);
        Frame();
        EXPECT_EQ(m_Window->GetSystemCursor(), Qor2::eSystemCursor::Hidden);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "id 8 hides the pointer";
    }
    Frame();
    EXPECT_EQ(m_Window->GetSystemCursor(), Qor2::eSystemCursor::Hand) << "a request goes with its counter";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(CursorRequests, EachCounterStandsInTheListOnce)
{
    Qor2::MouseCursorCounter counter(2);
    counter.SetOwner(m_Owner.Get());
    counter.SetActive(true);
    counter.SetActive(true);
    // A reference to the window's own list, so the checks below see later changes without fetching
    // it again.
    const Qor2::QorVector<void*>& requests = m_Window->GetCursorRequests(2);
    ASSERT_EQ(requests.Size(), 1);
    EXPECT_EQ(requests[0], m_Owner.Get());

    counter.SetOwner(m_Other.Get());
    ASSERT_EQ(requests.Size(), 1);
    EXPECT_EQ(requests[0], m_Other.Get()) << "an active request moves to the new owner";

    counter.SetActive(false);
    counter.SetActive(false);
    EXPECT_EQ(requests.Size(), 0);
}

TEST_F(CursorRequests, WithoutAnApplicationNothingIsRecorded)
{
    const boost::shared_ptr<Qor2::Application> application = g_Application;
    // The counter is made, activated and destroyed while the global pointer is empty, so its
    // destructor has to cope as well. The local copy keeps the application alive and is put back
    // before the fixture is torn down.
    g_Application.reset();
    {
        Qor2::MouseCursorCounter counter(2);
        counter.SetOwner(m_Owner.Get());
        counter.SetActive(true);
        EXPECT_TRUE(counter.IsActive());
    }
    g_Application = application;
    EXPECT_EQ(m_Window->GetCursorRequests(2).Size(), 0);
}

TEST_F(CursorRequests, CustomCursorReplacesTheSystemOneAndAnimates)
{
    // Four 4 x 4 frames side by side.
    const auto texture = boost::make_shared<GraphicsTesting::MemoryTexture>("cursor", 16, 4, 16, 4);
    const auto frames = Qor2::Image::MakeShared(new Qor2::Image(4, 4, texture));
    m_Window->AddCustomCursor(4, Qor2::Point_t<int32_t>(1, 1), 100, frames);
    Qor2::MouseCursorCounter wait(4);
    wait.SetOwner(m_Owner.Get());
    wait.SetActive(true);
    Frame(0);
    const boost::shared_ptr<Qor2::CustomCursor> cursor = m_Window->GetActiveCursor();
    ASSERT_TRUE(cursor);
    EXPECT_EQ(m_Window->GetSystemCursor(), Qor2::eSystemCursor::Hidden) << "the renderer draws the custom cursor";

    m_Listener->messages.clear();
    // At 100 ms a frame, 250 ms advance the animation by two frames and carry 50 over. Both steps
    // fall into one update, so a single message is sent.
    Frame(250);
    EXPECT_EQ(cursor->GetCurrentFrameIndex(), 2);
    EXPECT_EQ(CursorChanges(), 1) << "a new frame is announced";
    m_Listener->messages.clear();
    Frame(40);
    EXPECT_EQ(cursor->GetCurrentFrameIndex(), 2) << "50 ms were left over, 90 ms are not a frame";
    // The carried time reaches 50 + 40 + 10 = 100 ms, exactly one frame, so the boundary itself
    // moves the animation on.
    Frame(10);
    EXPECT_EQ(cursor->GetCurrentFrameIndex(), 3);
    Frame(100);
    EXPECT_EQ(cursor->GetCurrentFrameIndex(), 0) << "after the last frame the first";

    // Turned off, every id shows its system cursor again.
    m_Window->SetCustomCursorsEnabled(false);
    // Applies the new setting directly, without running a frame. Id 4 is still requested, and now
    // shows as the system's wait cursor.
    m_Window->UpdateCursor(true);
    EXPECT_FALSE(m_Window->GetActiveCursor());
    EXPECT_EQ(m_Window->GetSystemCursor(), Qor2::eSystemCursor::Wait);
}

} // namespace
