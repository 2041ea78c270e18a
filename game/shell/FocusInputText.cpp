/*
 * Focuses a dialog's text field and restarts its caret, doing without whichever of dialog, field
 * or caret is missing.
 */
#include "game/shell/FocusInputText.h"

#include "engine/gui/Dialog.h"
#include "engine/gui/LabelInput.h"

void FocusInputText(Qor2::Dialog* dialog)
{
    if (!dialog)
        return;
    auto* field = dynamic_cast<Qor2::LabelInput*>(dialog->FindChild("INPUT_TEXT", true));
    if (!field)
        return;
    field->SetFocused(true);
    if (field->GetCaretSprite())
        field->ResetCaret();
}
