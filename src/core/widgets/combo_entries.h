#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QComboBox;

namespace tavrino {

// The entries of a drop-down: shown text and the value it stands for.
using ComboEntries = QList<QPair<QString, QVariant>>;

// Refills the drop-down only when its entries differ, without emitting signals, so that a
// redraw with the same list keeps an open pop-up and its scroll position. The texts are shown
// through screenText: they are mostly server names.
void setComboEntries(QComboBox *combo, const ComboEntries &entries);
// Shows the entry that holds `value`, or no entry when none does (a ChoiceListModel is asked
// directly instead of reading every entry).
void selectComboValue(QComboBox *combo, const QVariant &value);

} // namespace tavrino
