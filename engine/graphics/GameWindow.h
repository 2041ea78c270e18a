#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/MessageListener.h"
#include "engine/core/QorVector.h"
#include "engine/graphics/Point.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace Qor2 {

class CustomCursor;
class Image;
class MessageSender;

// A rectangle of whole pixels: left, top, width, height.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The cursors the desktop offers, chosen by cursor id (see SystemCursorForId).
enum class eSystemCursor { Arrow, Hand, IBeam, Wait, AppStarting, Help, No, Hidden };

// The application window, apart from the platform: its client position and
// size (the game size), title, fullscreen, minimised and active state, the
// mapping of window pixels to game coordinates, and the cursor chosen by the
// requests of cursor ids. Every window message goes out through the bus.
class GameWindow : public BaseObject, public iMessageListener {
public:
    GameWindow(boost::shared_ptr<MessageSender> sender, bool fullscreenSwitch);
    ~GameWindow() override;

    void OnMessage(const Message&) override { }

    // One turn of the message pump: takes one waiting platform event of this
    // window into engine messages; false when none was waiting.
    virtual bool DispatchOneMessage() = 0;
    virtual void DestroyNativeWindow() = 0;
    virtual void Show() = 0;
    // When the value differs: stores it and sends its message.
    virtual void SetMinimized(bool minimized);
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual void SetTitle(const std::string& title);
    // True while the desktop session is locked or logged off.
    virtual bool IsSessionInactive() const { return false; }
    virtual void UpdateCursor(bool force) = 0;
    virtual WindowRect GetClientRect() const = 0;
    virtual void SetAcceptFiles(bool accept) = 0;
    virtual void RequestFullscreen(bool) { }
    virtual void SetFullscreenFlag(bool fullscreen) { m_Fullscreen = fullscreen; }
    virtual bool CreateNativeWindow() = 0;
    virtual void ApplyWindowRect() = 0;
    // The outer rectangle, frame included, for the stored client rectangle.
    virtual WindowRect GetWindowRect() const = 0;
    // The client area's top-left corner on the desktop.
    virtual void GetClientOrigin(int32_t& x, int32_t& y) const;
    // The desktop's id of the native window, for the graphics device that
    // presents into it; 0 without a native window.
    virtual uint32_t GetNativeWindowId() const { return 0; }

    boost::shared_ptr<MessageSender> GetMessageSender() const { return m_MessageSender; }

    // Centres the outer window on the primary display.
    void CenterOnScreen();
    // Maps a point in window pixels to game coordinates. A coordinate below 0
    // (by more than a rounding step) or above 60000 becomes -1; one at or past
    // the game size becomes the size.
    void WindowToGame(float& x, float& y) const;
    // Whether the pointer lies in the game area.
    bool IsCursorInside() const;

    // The request list of a cursor id, created empty on first use. A
    // requester may stand in it several times.
    QorVector<void*>& GetCursorRequests(int32_t cursorId);
    // Removes the first entry of the requester, if any.
    void ReleaseCursorRequest(int32_t cursorId, void* requester);
    // The highest id with a requester; 0 when there is none.
    int32_t GetTopCursorPriority() const;
    static eSystemCursor SystemCursorForId(int32_t cursorId);

    // Registers the animated cursor of an id (replacing an earlier one) and
    // announces the change.
    void AddCustomCursor(
        int32_t cursorId, const Point_t<int32_t>& hotSpot, int32_t frameTimeMs, const boost::shared_ptr<Image>& frames);
    // The custom cursor in effect: the current id's, while custom cursors are
    // enabled, the pointer is in the game area and the cursor has a picture.
    boost::shared_ptr<CustomCursor> GetActiveCursor() const;
    // Advances the active cursor; a new frame is announced.
    void AnimateCursor(int32_t elapsedMs);
    // Releases every custom cursor; the ids stay in the table.
    void ReleaseCustomCursors();

    int32_t GetX() const { return m_X; }
    int32_t GetY() const { return m_Y; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    void SetPosition(int32_t x, int32_t y);
    void SetSize(int32_t width, int32_t height);
    const std::string& GetTitle() const { return m_Title; }
    bool IsFullscreen() const { return m_Fullscreen; }
    bool IsFullscreenSwitchAllowed() const { return m_FullscreenSwitch; }
    bool IsActive() const { return m_Active; }
    bool IsMinimized() const { return m_Minimized; }
    bool AreCustomCursorsEnabled() const { return m_CustomCursorsEnabled; }
    void SetCustomCursorsEnabled(bool enabled) { m_CustomCursorsEnabled = enabled; }
    int32_t GetCurrentCursorId() const { return m_CurrentCursorId; }

    // Game units per window pixel, and what is subtracted after scaling.
    const Point_t<float>& GetScale() const { return m_Scale; }
    const Point_t<float>& GetOffset() const { return m_Offset; }
    void SetScale(const Point_t<float>& scale) { m_Scale = scale; }
    void SetOffset(const Point_t<float>& offset) { m_Offset = offset; }

protected:
    void Send(int32_t id) const;
    void SendBool(int32_t id, bool value) const;

    int32_t m_X = 0;
    int32_t m_Y = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    Point_t<float> m_Offset { 0.0f, 0.0f };
    Point_t<float> m_Scale { 1.0f, 1.0f };
    std::string m_Title = "<untitled>";
    bool m_Fullscreen = false;
    bool m_FullscreenSwitch = true;
    bool m_Active = true;
    bool m_Minimized = false;
    bool m_CustomCursorsEnabled = true;
    boost::shared_ptr<MessageSender> m_MessageSender;
    int32_t m_CurrentCursorId = 0;
    std::map<int32_t, QorVector<void*>> m_CursorRequests;
    std::map<int32_t, boost::shared_ptr<CustomCursor>> m_CustomCursors;
};

} // namespace Qor2
