#include "features/work_orders/presentation/widgets/work_order_item_dialog.h"

#include "core/utils/money.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/form_field.h"
#include "core/widgets/outside_click_dialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace tavrino {

std::optional<CreateWorkOrderItemInput> readNewItem(const NewItemTexts &texts)
{
    const QString description = texts.description.trimmed();
    if (description.isEmpty())
        return std::nullopt;
    // The sign is checked on the number as typed: scaling rounds 0,0001 up to one thousandth.
    const std::optional<double> quantity = parseTypedNumber(texts.quantity);
    if (!quantity || *quantity <= 0)
        return std::nullopt;
    const std::optional<double> price = parseTypedNumber(texts.unitPrice);
    if (!price || *price < 0)
        return std::nullopt;
    const std::optional<qint64> quantityScaled = parseQuantityScaled(texts.quantity);
    const std::optional<qint64> priceKurus = parseAmountKurus(texts.unitPrice);
    if (!quantityScaled || !priceKurus)
        return std::nullopt;
    const QString unit = texts.unit.trimmed();
    return CreateWorkOrderItemInput { texts.itemType, description,
        unit.isEmpty() ? u"adet"_s : unit, *quantityScaled, *priceKurus, texts.vatRateBps };
}

namespace {

QLineEdit *lineField(const QString &label, const QString &name, const QString &text,
    QBoxLayout *into, QWidget *parent)
{
    auto *field = new FormField(label, parent);
    field->lineEdit()->setObjectName(name);
    field->setText(text);
    into->addWidget(field, 1);
    return field->lineEdit();
}

} // namespace

QCoro::Task<std::optional<CreateWorkOrderItemInput>> askNewItem(QWidget *parent)
{
    const NewItemTexts start;
    auto *dialog = new OutsideClickDialog(parent, u"Malzeme / İşçilik Kalemi Ekle"_s);
    dialog->setObjectName(u"workOrderItemDialog"_s);
    dialog->setContentWidth(420);
    QWidget *content = dialog->content();
    QVBoxLayout *layout = dialog->contentLayout();

    auto *type = new QComboBox;
    type->setObjectName(u"itemType"_s);
    for (const auto &[code, label] : itemTypeLabels())
        type->addItem(label, code);
    type->setCurrentIndex(0);
    layout->addWidget(new FormField(type, u"Tür"_s, content));
    auto *descriptionRow = new QHBoxLayout;
    QLineEdit *description = lineField(
        u"Açıklama"_s, u"itemDescription"_s, start.description, descriptionRow, content);
    layout->addLayout(descriptionRow);
    auto *amountRow = new QHBoxLayout;
    QLineEdit *quantity
        = lineField(u"Miktar"_s, u"itemQuantity"_s, start.quantity, amountRow, content);
    QLineEdit *unit = lineField(u"Birim"_s, u"itemUnit"_s, start.unit, amountRow, content);
    layout->addLayout(amountRow);
    auto *priceRow = new QHBoxLayout;
    QLineEdit *price
        = lineField(u"Birim Fiyat (₺)"_s, u"itemUnitPrice"_s, start.unitPrice, priceRow, content);
    auto *vat = new QComboBox;
    vat->setObjectName(u"itemVat"_s);
    for (const auto &[label, bps] : vatRateOptions())
        vat->addItem(label, bps);
    vat->setCurrentIndex(vat->findData(start.vatRateBps));
    priceRow->addWidget(new FormField(vat, u"KDV"_s, content), 1);
    layout->addLayout(priceRow);

    dialog->addRejectButton(u"Vazgeç"_s)->setObjectName(u"itemCancelButton"_s);
    QPushButton *add = dialog->addButton(u"Ekle"_s, ButtonVariant::Filled);
    add->setObjectName(u"itemAddButton"_s);
    auto chosen = std::make_shared<std::optional<CreateWorkOrderItemInput>>();
    QObject::connect(add, &QPushButton::clicked, dialog, [=] {
        const NewItemTexts texts { type->currentIndex() >= 0 ? type->currentData().toString()
                                                             : start.itemType,
            description->text(), quantity->text(), unit->text(), price->text(),
            vat->currentIndex() >= 0 ? vat->currentData().toLongLong() : start.vatRateBps };
        *chosen = readNewItem(texts);
        if (*chosen)
            dialog->accept();
    });

    const QPointer<OutsideClickDialog> guard(dialog);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    delete guard.data();
    std::optional<CreateWorkOrderItemInput> line;
    if (result == QDialog::Accepted)
        line = *chosen;
    co_return line;
}

} // namespace tavrino
