#pragma once

namespace Qor2 {
class Dialog;
}

// Gives the keyboard to the dialog's text field "INPUT_TEXT" (searched in
// the whole dialog) and restarts its caret; nothing when there is none.
void FocusInputText(Qor2::Dialog* dialog);
