#include "game/shell/NameEntry.h"

#include "engine/gui/LabelInput.h"
#include "game/shell/DSound.h"
#include "game/shell/GameRandom.h"

namespace NameEntry {

bool DropLoneSpace(Qor2::LabelInput& entry)
{
    if (entry.GetText().GetString() != " ")
        return false;
    entry.SetText(std::string(), true);
    return true;
}

void PlayKeySound()
{
    PlayGameSound("SOUND_REGISTER_PAY_" + std::to_string(GameRandom::Below(4) + 1), "sound");
}

std::string TrimmedText(const Qor2::LabelInput& entry)
{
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
