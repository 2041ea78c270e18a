/*
 * Applies the rules of a name entry on each edit and reads the trimmed name.
 */
#include "game/shell/NameEntry.h"

#include "engine/gui/Button.h"
#include "engine/gui/LabelInput.h"
#include "game/shell/DSound.h"
#include "game/shell/GameRandom.h"

namespace NameEntry {

void OnEdited(Qor2::LabelInput& entry, Qor2::Button* ok)
{
    if (entry.GetText().GetString() == " ") {
        entry.SetText(std::string(), true);
        // The nested run sees an empty text, so it disables OK and plays the sound; going on here
        // would repeat both.
        return;
    }
    if (ok)
        ok->SetEnabled(!entry.GetText().IsEmpty());
    PlayGameSound("SOUND_REGISTER_PAY_" + std::to_string(GameRandom::Below(4) + 1), "sound");
}

std::string TrimmedText(const Qor2::LabelInput& entry)
{
    // Trims a copy; the entry keeps its text.
    Qor2::UTF8String text = entry.GetText();
    text.TrimWhiteSpace(true);
    return text.GetString();
}

void Focus(Qor2::LabelInput& entry)
{
    entry.SetFocused(true);
    entry.ResetCaret();
}

} // namespace NameEntry
