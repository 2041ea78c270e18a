#pragma once
#include "platform/Window.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace Qor2 {

class GameWindow;

// Input given to the game the way its window gets it from the desktop, for a
// scripted player or a replay of one. While one lives the desktop's own
// input is ignored, and IsKeyDown and GetMousePosition answer from the
// input it posted. Places are in game coordinates, turned into window
// pixels through the window's scale and offset. One at a time.
class ScriptedInput {
public:
    explicit ScriptedInput(boost::shared_ptr<GameWindow> window);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void MoveTo(float x, float y);
    // A move there, a press and a release of the left button.
    void Click(float x, float y);
    // Keys by engine key code (KeyCodes.h).
    void KeyDown(int32_t keyCode);
    void KeyUp(int32_t keyCode);
    // A key pressed and released.
    void Tap(int32_t keyCode);
    // Typed text (UTF-8), as the desktop's input method hands it over.
    void Type(const std::string& text);
    // Letters and digits typed key by key: each key's press, its character
    // and its release, as a keyboard gives them.
    void TypeOnKeys(const std::string& text);
    // The window's close button.
    void RequestClose();
    // Any event as the window would get it (a replay's).
    void Post(const Platform::WindowEvent& event);

    // Sees every event posted, in order (a replay recorder).
    void SetObserver(std::function<void(const Platform::WindowEvent&)> observer) { m_Observer = std::move(observer); }

private:
    void PostKey(Platform::WindowEvent::Type type, int32_t keyCode);
    void PostMouse(Platform::WindowEvent::Type type, float x, float y);

    boost::shared_ptr<GameWindow> m_Window;
    std::function<void(const Platform::WindowEvent&)> m_Observer;
};

} // namespace Qor2
