/*
 * Changes a drop-down's entries or selection with its signals blocked, so its listeners hear of
 * neither. A refill drops the old selection, so selectComboValue has to come after
 * setComboEntries.
 */
#include "core/widgets/combo_entries.h"

#include "core/utils/bidi_text.h"
#include "core/widgets/choice_list_model.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace tavrino {

void setComboEntries(QComboBox *combo, const ComboEntries &entries)
{
    bool same = combo->count() == entries.size();
    // Compared through screenText, the form the items hold; a raw text that it alters would look
    // changed on every call and force a refill.
    for (int i = 0; same && i < entries.size(); ++i)
        same = combo->itemText(i) == screenText(entries[i].first)
            && combo->itemData(i) == entries[i].second;
    if (same)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const auto &[text, data] : entries)
        combo->addItem(screenText(text), data);
}

void selectComboValue(QComboBox *combo, const QVariant &value)
{
    int index = -1;
    if (const auto *choices = qobject_cast<const ChoiceListModel *>(combo->model())) {
        index = choices->rowOf(value);
    } else {
        // The first of duplicate values wins; without a match, -1 clears the selection.
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemData(i) == value) {
                index = i;
                break;
            }
        }
    }
    if (combo->currentIndex() != index) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
    }
}

} // namespace tavrino
