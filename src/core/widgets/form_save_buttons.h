#pragma once

#include <QString>

class QPushButton;

namespace tavrino {

class OutsideClickDialog;
class Spinner;

// The "Vazgeç" and "Kaydet" buttons at the foot of a record form, and the spinner that stands
// on "Kaydet" while the form saves.
struct FormSaveButtons {
    QPushButton *save = nullptr;
    QPushButton *cancel = nullptr;
    Spinner *spinner = nullptr;
};

// Adds the two buttons to the dialog's action row under the given object names; "Vazgeç"
// rejects the dialog, "Kaydet" is left for the form to connect.
FormSaveButtons addFormSaveButtons(
    OutsideClickDialog *dialog, const QString &cancelName, const QString &saveName);

// While saving nothing closes the dialog (neither button, the close icon nor Escape) and
// "Kaydet" reads "Kaydediliyor" beside the spinner; afterwards all is as before.
void showFormSaving(OutsideClickDialog *dialog, const FormSaveButtons &buttons, bool saving);

} // namespace tavrino
