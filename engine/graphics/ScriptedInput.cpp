/*
 * Turns a script's moves, clicks, keys and text into window events and hands them to the platform,
 * as if the desktop had sent them. The calls that make input build an event, directly or through
 * the key and mouse helpers, and pass it to Post, the one way out. The platform's scripted mode
 * lasts from construction to destruction, so a script's input counts for as long as the object
 * lives.
 */
#include "engine/graphics/ScriptedInput.h"

#include "engine/graphics/GameWindow.h"
#include "engine/graphics/KeyCodes.h"
#include "platform/ScriptedInput.h"

#include <cmath>

namespace Qor2 {

ScriptedInput::ScriptedInput(boost::shared_ptr<GameWindow> window)
    : m_Window(std::move(window))
{
    Platform::SetScriptedInput(true);
}

ScriptedInput::~ScriptedInput()
{
    Platform::SetScriptedInput(false);
}

void ScriptedInput::MoveTo(float x, float y)
{
    PostMouse(Platform::WindowEvent::Type::MouseMove, x, y);
}

void ScriptedInput::Click(float x, float y)
{
    // The move goes first, so the pointer is already at the place when the button goes down.
    PostMouse(Platform::WindowEvent::Type::MouseMove, x, y);
    PostMouse(Platform::WindowEvent::Type::MouseDown, x, y);
    PostMouse(Platform::WindowEvent::Type::MouseUp, x, y);
}

void ScriptedInput::KeyDown(int32_t keyCode)
{
    PostKey(Platform::WindowEvent::Type::KeyDown, keyCode);
}

void ScriptedInput::KeyUp(int32_t keyCode)
{
    PostKey(Platform::WindowEvent::Type::KeyUp, keyCode);
}

void ScriptedInput::Tap(int32_t keyCode)
{
    KeyDown(keyCode);
    KeyUp(keyCode);
}

void ScriptedInput::Type(const std::string& text)
{
    Platform::WindowEvent event;
    event.type = Platform::WindowEvent::Type::Text;
    event.text = text;
    Post(event);
}

void ScriptedInput::TypeOnKeys(const std::string& text)
{
    for (const char character : text) {
        const bool letter = character >= 'a' && character <= 'z';
        const bool capital = character >= 'A' && character <= 'Z';
        const bool digit = character >= '0' && character <= '9';
        // Characters without a simple key code, such as a space or a comma, are sent as text
        // alone, with no press or release.
        if (!letter && !capital && !digit) {
            Type(std::string(1, character));
            continue;
        }
        // The desktop names a letter key by its capital.
        Platform::WindowEvent key;
        // 'a' gives 'a' - 'a' + 'A', which is 65; capitals and digits are their own code. A 'Q'
        // goes out as Shift down, key 81 down, the text "Q", key 81 up, Shift up.
        key.key.code = letter ? character - 'a' + 'A' : character;
        if (capital)
            KeyDown(KEY_SHIFT);
        key.type = Platform::WindowEvent::Type::KeyDown;
        Post(key);
        Type(std::string(1, character));
        key.type = Platform::WindowEvent::Type::KeyUp;
        Post(key);
        if (capital)
            KeyUp(KEY_SHIFT);
    }
}

void ScriptedInput::RequestClose()
{
    Platform::WindowEvent event;
    event.type = Platform::WindowEvent::Type::CloseRequest;
    Post(event);
}

void ScriptedInput::Post(const Platform::WindowEvent& event)
{
    // The platform gets the event before the observer sees it, so an observer that asks for the
    // input state finds this event already posted.
    Platform::PostScriptedEvent(event);
    if (m_Observer)
        m_Observer(event);
}

void ScriptedInput::PostKey(Platform::WindowEvent::Type type, int32_t keyCode)
{
    // Codes outside the table are dropped without an event, which keeps the lookup below within
    // its range.
    if (keyCode <= KEY_NONE || keyCode >= KEY_COUNT)
        return;
    Platform::WindowEvent event;
    event.type = type;
    event.key.code = GetKeyCodeEntry(keyCode).virtualKey;
    // The desktop names the keys of a pair by the pair's number and tells
    // the right-hand one by its extended flag.
    for (const int32_t pair : { KEY_SHIFT, KEY_CONTROL, KEY_ALT }) {
        // The codes after a pair's own are its left key (+1) and its right key (+2). Both are sent
        // with the pair's virtual key; only the right one sets the extended flag.
        if (keyCode == pair + 1 || keyCode == pair + 2) {
            event.key.code = GetKeyCodeEntry(pair).virtualKey;
            event.key.extended = keyCode == pair + 2;
        }
    }
    Post(event);
}

void ScriptedInput::PostMouse(Platform::WindowEvent::Type type, float x, float y)
{
    Platform::WindowEvent event;
    event.type = type;
    event.button = Platform::MouseButton::Left;
    // The inverse of the window's game mapping: game = scale * window - offset.
    float windowX = x;
    float windowY = y;
    // Without a window the coordinates are taken as window pixels already. With scale 2 and offset
    // 10, game x 50 becomes (50 + 10) / 2 = 30, and the window's mapping turns it back: 2 * 30 -
    // 10 = 50.
    if (m_Window) {
        windowX = (x + m_Window->GetOffset().x) / m_Window->GetScale().x;
        windowY = (y + m_Window->GetOffset().y) / m_Window->GetScale().y;
    }
    // Rounds down, not towards zero: -0.5 becomes -1, so a place just left of or above the window
    // does not slip onto its first pixel.
    event.x = static_cast<int32_t>(std::floor(windowX));
    event.y = static_cast<int32_t>(std::floor(windowY));
    Post(event);
}

} // namespace Qor2
