/*
 * Creates the cancel and save buttons of a form dialog and switches them between idle and saving.
 * addFormSaveButtons returns the widgets in a struct, which the form keeps and passes to
 * showFormSaving with true when saving starts and false when it ends.
 */
#include "core/widgets/form_save_buttons.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/widgets/outside_click_dialog.h"
#include "core/widgets/spinner.h"

#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tavrino {

FormSaveButtons addFormSaveButtons(
    OutsideClickDialog *dialog, const QString &cancelName, const QString &saveName)
{
    FormSaveButtons buttons;
    buttons.cancel = dialog->addRejectButton(u"Vazgeç"_s);
    buttons.cancel->setObjectName(cancelName);
    buttons.save = dialog->addButton(u"Kaydet"_s, ButtonVariant::Filled);
    buttons.save->setObjectName(saveName);
    buttons.save->setIcon(materialIcon(u"check", QColor::fromRgba(palette::white), 18));
    // A child of the button, so it is deleted with it and positioned in its coordinates.
    buttons.spinner = new Spinner(buttons.save, 14);
    buttons.spinner->setColor(QColor::fromRgba(palette::white));
    buttons.spinner->hide();
    return buttons;
}

void showFormSaving(OutsideClickDialog *dialog, const FormSaveButtons &buttons, bool saving)
{
    buttons.save->setEnabled(!saving);
    buttons.cancel->setEnabled(!saving);
    dialog->closeButton()->setEnabled(!saving);
    dialog->setCloseOnEscape(!saving);
    buttons.save->setText(saving ? u"Kaydediliyor"_s : u"Kaydet"_s);
    // The icon makes way for the spinner.
    buttons.save->setIcon(
        saving ? QIcon() : materialIcon(u"check", QColor::fromRgba(palette::white), 18));
    buttons.spinner->setVisible(saving);
    // Placed by hand, as no layout manages it: a button 40 high and a spinner 14 high give y = 13.
    if (saving)
        buttons.spinner->move(10, (buttons.save->height() - buttons.spinner->height()) / 2);
}

} // namespace tavrino
