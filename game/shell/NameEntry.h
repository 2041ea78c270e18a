#pragma once
#include <string>

namespace Qor2 {
class LabelInput;
}

// The rules of a text entry that takes a player's name.
namespace NameEntry {

// An entry holding nothing but a space is emptied, so that a name never
// starts with the space typed first. True when it was (the entry's change
// handler has then run again).
bool DropLoneSpace(Qor2::LabelInput& entry);

// One of the four key sounds "SOUND_REGISTER_PAY_1" to "_4" of "sound".
void PlayKeySound();

// The entry's text without white space at either end.
std::string TrimmedText(const Qor2::LabelInput& entry);

// Gives the entry the keyboard and shows its caret.
void Focus(Qor2::LabelInput& entry);

} // namespace NameEntry
