#include "platform/MessageBox.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace Qor2::Platform;

// Sets an environment variable (or removes it, for no value) and puts back
// what it was.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value)
        : m_Name(name)
    {
        if (const char* previous = std::getenv(name))
            m_Previous = previous;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_Previous)
            ::setenv(m_Name, m_Previous->c_str(), 1);
        else
            ::unsetenv(m_Name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Previous;
};

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct UnseenBox {
    const char* where;
    // The X display the environment names; null for none.
    const char* display;
};

// The default handler, as the program has it: a box that no person can see
// is written to the log once and answered as a box nobody clicks.
TEST(MessageBox, ABoxNobodyCanSeeIsLoggedOnceAndAnswersNo)
{
    // A display that cannot exist: no server answers there, so SDL cannot
    // show the box.
    const UnseenBox cases[] = { { "no display", nullptr }, { "a display SDL cannot open", ":65535.0" } };
    for (const UnseenBox& box : cases) {
        SCOPED_TRACE(box.where);
        const ScopedVariable display("DISPLAY", box.display);
        const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
        const ScopedVariable driver("SDL_VIDEODRIVER", nullptr);
        std::string log;
        const LogSink previousSink = SetLogSink([&log](const std::string& text) { log += text; });
        const MessageBoxHandler previousHandler = SetMessageBoxHandler({});
        const MessageBoxResult answer = ShowMessageBox({ "Question", "Burn the toast?", MessageBoxButtons::YesNo });
        SetMessageBoxHandler(previousHandler);
        SetLogSink(previousSink);
        EXPECT_EQ(answer, MessageBoxResult::No);
        EXPECT_EQ(CountOf(log, "[message box] Question: Burn the toast?\n"), 1u) << log;
    }
}

} // namespace
