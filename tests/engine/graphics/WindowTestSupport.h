#pragma once
#include "engine/core/Application.h"
#include "engine/core/MessageListener.h"
#include "engine/core/MessageSender.h"
#include "engine/core/TaskManager.h"
#include "engine/graphics/GameWindowDesktop.h"
#include "engine/scene/InputHandler.h"
#include "engine/graphics/WindowMessages.h"
#include "platform/SessionWatch.h"

#include <SDL.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace WindowTests {

// Keeps every message it receives; cancels close requests when told to.
class RecordingListener : public Qor2::iMessageListener {
public:
    void OnMessage(const Qor2::Message& message) override
    {
        messages.push_back(message);
        if (refuseClose && message.GetId() == Qor2::MSG_CLOSE_REQUEST)
            Payload<Qor2::CancelMessage>(message).Cancel();
    }

    template <typename T> static T& Payload(const Qor2::Message& message)
    {
        T* data = dynamic_cast<T*>(message.GetData().get());
        if (!data)
            throw std::runtime_error("message " + std::to_string(message.GetId()) + " has another payload");
        return *data;
    }

    std::vector<int32_t> Ids() const
    {
        std::vector<int32_t> ids;
        for (const Qor2::Message& message : messages)
            ids.push_back(message.GetId());
        return ids;
    }

    std::vector<Qor2::Message> messages;
    bool refuseClose = false;
};

class WindowApplication : public Qor2::Application {
public:
    WindowApplication()
        : Qor2::Application("properties/application.xml")
    {
    }
    using Qor2::Application::DispatchWindowMessage;
    void HoldWindow(const boost::shared_ptr<Qor2::GameWindow>& window) { m_GameWindow = window; }
    void HoldInputHandler(const boost::shared_ptr<Qor2::InputHandler>& handler) { m_InputHandler = handler; }
    void HoldTaskManager(const boost::shared_ptr<Qor2::TaskManager>& manager) { m_TaskManager = manager; }
};

// The session and power events a test lines up; the queue stays with the
// test after the window took the source.
class FakeSessionSource : public Qor2::Platform::SessionSource {
public:
    using Queue = std::deque<Qor2::Platform::SessionEvent>;

    FakeSessionSource(std::shared_ptr<Queue> queue, bool locked, bool active)
        : m_Queue(std::move(queue))
        , m_Locked(locked)
        , m_Active(active)
    {
    }
    bool Poll(Qor2::Platform::SessionEvent& event) override
    {
        if (m_Queue->empty())
            return false;
        event = m_Queue->front();
        m_Queue->pop_front();
        return true;
    }
    bool IsLocked() const override { return m_Locked; }
    bool IsActive() const override { return m_Active; }

private:
    std::shared_ptr<Queue> m_Queue;
    bool m_Locked;
    bool m_Active;
};

// Without a display the tests run on SDL's dummy video driver.
inline void UseDummyVideoWithoutDisplay()
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
}

// Runs SDL on its dummy video driver while it lives, so that only the events
// a test pushes arrive: on a shared display, windows of tests running side by
// side take the focus from each other.
class DummyVideoDriver {
public:
    DummyVideoDriver()
    {
        if (const char* previous = std::getenv("SDL_VIDEODRIVER"))
            m_Previous = previous;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~DummyVideoDriver()
    {
        if (m_Previous.empty())
            ::unsetenv("SDL_VIDEODRIVER");
        else
            ::setenv("SDL_VIDEODRIVER", m_Previous.c_str(), 1);
    }
    DummyVideoDriver(const DummyVideoDriver&) = delete;
    DummyVideoDriver& operator=(const DummyVideoDriver&) = delete;

private:
    std::string m_Previous;
};

inline bool OnX11()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) == "x11";
}

// An 800 x 600 game window held by the running application, with a
// listener on the application's bus. Events pushed into SDL's queue come out
// of Pump as engine messages. The window is on the dummy driver unless the
// test asks for the display.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseDummyVideoWithoutDisplay();
        if (!m_OnDisplay)
            m_DummyVideo = std::make_unique<DummyVideoDriver>();
        m_Application = boost::make_shared<WindowApplication>();
        g_Application = m_Application;
        m_Window = Qor2::GameWindowDesktop::Create(
            m_Application->GetMessageSender(), "Window test", 800, 600, m_FullscreenSwitch);
        ASSERT_TRUE(m_Window->HasNativeWindow());
        m_Application->HoldWindow(m_Window);
        m_Listener = boost::make_shared<RecordingListener>();
        m_Application->GetMessageSender()->AddListener(m_Listener);
        SDL_SetModState(KMOD_NONE);
        Pump();
        m_Listener->messages.clear();
    }

    void TearDown() override
    {
        SDL_SetModState(KMOD_NONE);
        m_Listener.reset();
        m_Window.reset();
        g_Application.reset();
        m_Application.reset();
        m_DummyVideo.reset();
    }

    void Pump()
    {
        while (m_Window->DispatchOneMessage()) { }
    }

    static void Push(SDL_Event event)
    {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void PushMotion(int x, int y, Uint32 buttonState = 0)
    {
        SDL_Event event {};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = buttonState;
        Push(event);
    }

    static void PushButton(bool down, Uint8 button, int x, int y, Uint8 clicks = 1)
    {
        SDL_Event event {};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = clicks;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    static void PushKey(bool down, SDL_Keycode sym, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE)
    {
        SDL_Event event {};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = sym;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        Push(event);
    }

    static void PushText(const std::string& text)
    {
        SDL_Event event {};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text.c_str(), sizeof event.text.text);
        Push(event);
    }

    static void PushWindowEvent(Uint8 windowEvent)
    {
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        Push(event);
    }

    // Gives the window a fake session in the given state; its events are
    // pushed into the returned queue.
    std::shared_ptr<FakeSessionSource::Queue> UseFakeSession(bool locked = false, bool active = true)
    {
        auto queue = std::make_shared<FakeSessionSource::Queue>();
        m_Window->SetSessionSource(std::make_unique<FakeSessionSource>(queue, locked, active));
        return queue;
    }

    bool m_FullscreenSwitch = true;
    bool m_OnDisplay = false;
    std::unique_ptr<DummyVideoDriver> m_DummyVideo;
    boost::shared_ptr<WindowApplication> m_Application;
    boost::shared_ptr<Qor2::GameWindowDesktop> m_Window;
    boost::shared_ptr<RecordingListener> m_Listener;
};

} // namespace WindowTests
