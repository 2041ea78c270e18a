#pragma once
#include <functional>
#include <string>

// Modal message boxes. Tests and CI install a recording handler so that no box
// can ever wait for a person.
namespace Qor2::Platform {

enum class MessageBoxButtons { Ok, YesNo };

enum class MessageBoxResult { Ok, Yes, No, Other };

struct MessageBoxRequest {
    std::string caption;
    std::string text;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
};

using MessageBoxHandler = std::function<MessageBoxResult(const MessageBoxRequest&)>;

// Shows the box through the current handler. The default handler uses SDL's
// box when a display is there and otherwise writes the box to the log and
// answers Ok (or No for a question).
MessageBoxResult ShowMessageBox(const MessageBoxRequest& request);

// Replaces the handler; an empty handler restores the default. Returns the
// previous handler.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace Qor2::Platform
