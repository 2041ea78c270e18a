/*
 * Turns input steps into lines of text and back. Writing builds the whole text in memory and hands
 * it over in one call; reading loads the whole file, then takes it line by line and gives up at
 * the first line that does not parse. Both directions share the table of kinds, the button numbers
 * and the hexadecimal form, so a change to one side needs its match on the other.
 */
#include "engine/graphics/InputReplay.h"

#include "engine/core/PlatformHelpers.h"
#include "platform/FileSystem.h"

#include <cstdio>
#include <sstream>

namespace Qor2 {
namespace {

using EventType = Platform::WindowEvent::Type;

struct KindName {
    EventType type;
    const char* name;
};

const KindName kKinds[] = {
    { EventType::MouseMove, "move" },
    { EventType::MouseDown, "down" },
    { EventType::MouseUp, "up" },
    { EventType::KeyDown, "keydown" },
    { EventType::KeyUp, "keyup" },
    { EventType::Text, "text" },
    { EventType::CloseRequest, "close" },
};

const char* const kHeader = "# input replay 1";

const char* NameOf(EventType type)
{
    for (const KindName& kind : kKinds) {
        if (kind.type == type)
            return kind.name;
    }
    return nullptr;
}

bool TypeOf(const std::string& name, EventType& type)
{
    for (const KindName& kind : kKinds) {
        if (name == kind.name) {
            type = kind.type;
            return true;
        }
    }
    return false;
}

int ButtonNumber(Platform::MouseButton button)
{
    switch (button) {
    case Platform::MouseButton::Middle:
        return 1;
    case Platform::MouseButton::Right:
        return 2;
    default:
        return 0;
    }
}

Platform::MouseButton ButtonOf(int number)
{
    // Numbers other than 1 and 2 become the left button, so an odd button number does not fail its
    // line.
    return number == 1 ? Platform::MouseButton::Middle
        : number == 2  ? Platform::MouseButton::Right
                       : Platform::MouseButton::Left;
}

std::string ToHex(const std::string& text)
{
    // Fields are split at white space, so an empty text would leave the last field missing and the
    // line would be refused.
    if (text.empty())
        return "-";
    std::string hex;
    char pair[3];
    // Taken as unsigned so that byte 0xC3 gives "c3"; as a negative char it would print as
    // "ffffffc3", cut to "ff" by the buffer.
    for (const unsigned char byte : text) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

int HexDigit(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    // Capitals are refused, as ToHex writes lower case only.
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}

bool FromHex(const std::string& hex, std::string& text)
{
    text.clear();
    if (hex == "-")
        return true;
    if (hex.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        // "4a" gives 4 * 16 + 10 = 74, the letter J.
        text += static_cast<char>(high * 16 + low);
    }
    return true;
}

bool ParseStep(const std::string& line, ReplayStep& step)
{
    std::istringstream fields(line);
    std::string kind;
    std::string hex;
    int button = 0;
    int extended = 0;
    if (!(fields >> step.frame >> kind >> step.event.x >> step.event.y >> button >> step.event.key.code >> extended
            >> hex))
        return false;
    // A line has exactly eight fields: a ninth word refuses it just as a missing one does.
    std::string rest;
    if (fields >> rest || step.frame < 0 || !TypeOf(kind, step.event.type))
        return false;
    step.event.button = ButtonOf(button);
    step.event.key.extended = extended != 0;
    return FromHex(hex, step.event.text);
}

} // namespace

bool WriteInputReplay(const std::string& path, const std::vector<ReplayStep>& steps)
{
    std::ostringstream text;
    text << kHeader << "\n";
    for (const ReplayStep& step : steps) {
        const char* kind = NameOf(step.event.type);
        if (!kind)
            continue;
        const Platform::WindowEvent& event = step.event;
        text << step.frame << ' ' << kind << ' ' << event.x << ' ' << event.y << ' ' << ButtonNumber(event.button)
             << ' ' << event.key.code << ' ' << (event.key.extended ? 1 : 0) << ' ' << ToHex(event.text) << "\n";
    }
    return Platform::WriteFileAtomically(path, text.str());
}

bool ReadInputReplay(const std::string& path, std::vector<ReplayStep>& steps)
{
    steps.clear();
    std::string contents;
    if (!Platform::ReadWholeFile(path, contents)) {
        DebugPrintf("The replay %s cannot be read.\n", path.c_str());
        return false;
    }
    std::istringstream lines(contents);
    std::string line;
    int32_t number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The header is passed over here like any other comment line; its wording is not compared.
        if (line.empty() || line[0] == '#')
            continue;
        ReplayStep step;
        if (!ParseStep(line, step)) {
            DebugPrintf("Line %d of the replay %s is no input step: %s\n", static_cast<int>(number), path.c_str(),
                line.c_str());
            // Steps read before the bad line go too, so a caller never plays half a file.
            steps.clear();
            return false;
        }
        steps.push_back(step);
    }
    return true;
}

} // namespace Qor2
