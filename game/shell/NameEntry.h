#pragma once
#include <string>

namespace Qor2 {
class Button;
class LabelInput;
} // namespace Qor2

// The rules of a text entry that takes a player's name.
namespace NameEntry {

// The entry's change handler: an entry holding nothing but a space is
// emptied (so that a name never starts with the space typed first), which
// runs the handler again; otherwise OK is enabled exactly while the entry
// holds text and one of the four key sounds "SOUND_REGISTER_PAY_1" to "_4"
// of "sound" plays.
void OnEdited(Qor2::LabelInput& entry, Qor2::Button* ok);

// The entry's text without white space at either end.
std::string TrimmedText(const Qor2::LabelInput& entry);

// Gives the entry the keyboard and shows its caret.
void Focus(Qor2::LabelInput& entry);

} // namespace NameEntry
