/*
 * Lays out a range label and a group of paging controls, and turns the user's input into signals
 * without acting on it. A picked size or a clicked arrow only leaves as a signal; texts and
 * enabled arrows change when the owner calls the setters in answer. The one value kept here is the
 * combo's selection, which setPageSize() changes and pageSize() reads back. resizeEvent() switches
 * the layout between a row and a column.
 */
#include "core/widgets/pagination_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// A bar exactly 390 wide still shows one row; at 389 it stacks.
constexpr int kStackBelow = 390;

QToolButton *pageButton(
    QWidget *parent, const QString &objectName, const QString &tooltip, QStringView icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    // The button has only an icon, so the tooltip also serves as its name for screen readers.
    button->setAccessibleName(tooltip);
    button->setIcon(materialIcon(icon, QColor::fromRgba(palette::navy), 20));
    button->setIconSize(QSize(20, 20));
    return button;
}

} // namespace

const QList<int> &PaginationBar::pageSizes()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<int> sizes { 10, 20, 50 };
    return sizes;
}

PaginationBar::PaginationBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"paginationBar"_s);
    const AppTheme &theme = AppTheme::light();

    m_range = new QLabel(this);
    m_range->setObjectName(u"rangeLabel"_s);
    m_range->setTextFormat(Qt::PlainText);
    theme.applyTextStyle(m_range, TextStyle::BodySmall);

    auto *controls = new QWidget(this);
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    auto *perPage = new QLabel(u"Sayfa başına"_s, controls);
    perPage->setObjectName(u"pageSizeLabel"_s);
    theme.applyTextStyle(perPage, TextStyle::BodySmall);

    m_sizes = new QComboBox(controls);
    m_sizes->setObjectName(u"pageSizeCombo"_s);
    m_sizes->setAccessibleName(u"Sayfa başına"_s);
    // The number is stored as item data too, so sizes are looked up and read back as integers and
    // not parsed from the text.
    for (const int size : pageSizes())
        m_sizes->addItem(QString::number(size), size);
    // activated comes only from the user, whereas currentIndexChanged would also fire from
    // setPageSize() and send the owner's own value back to it.
    connect(m_sizes, &QComboBox::activated, this,
        [this](int index) { Q_EMIT pageSizeChosen(m_sizes->itemData(index).toInt()); });

    m_previous = pageButton(controls, u"previousPageButton"_s, u"Önceki sayfa"_s, u"chevron_left");
    connect(m_previous, &QToolButton::clicked, this, &PaginationBar::previousClicked);
    m_page = new QLabel(controls);
    m_page->setObjectName(u"pageLabel"_s);
    m_page->setTextFormat(Qt::PlainText);
    m_next = pageButton(controls, u"nextPageButton"_s, u"Sonraki sayfa"_s, u"chevron_right");
    connect(m_next, &QToolButton::clicked, this, &PaginationBar::nextClicked);

    row->addWidget(perPage);
    row->addWidget(m_sizes);
    row->addSpacing(8);
    row->addWidget(m_previous);
    row->addWidget(m_page);
    row->addWidget(m_next);

    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(16, 8, 12, 8);
    m_layout->setSpacing(8);
    // The label takes the spare width, which keeps the controls at the right edge.
    m_layout->addWidget(m_range, 1);
    m_layout->addWidget(controls, 0, Qt::AlignRight);

    // Until the owner sets real values the bar reads as a single page with nowhere to go.
    setPageText(u"1 / 1"_s);
    setCanGoBack(false);
    setCanGoForward(false);
}

void PaginationBar::setPageSize(int size)
{
    const int index = m_sizes->findData(size);
    // findData() gives -1 for a size not in the list, and setting that index would clear the
    // selection; so 25 leaves the shown size as it is.
    if (index >= 0)
        m_sizes->setCurrentIndex(index);
}

int PaginationBar::pageSize() const
{
    // Before any call to setPageSize() this is 10, as a combo box selects the first item it gets.
    return m_sizes->currentData().toInt();
}

void PaginationBar::setRangeText(const QString &text)
{
    m_range->setText(text);
    m_range->setAccessibleName(text);
}

QString PaginationBar::rangeText() const
{
    return m_range->text();
}

void PaginationBar::setPageText(const QString &text)
{
    m_page->setText(text);
    m_page->setAccessibleName(text);
}

QString PaginationBar::pageText() const
{
    return m_page->text();
}

void PaginationBar::setCanGoBack(bool enabled)
{
    m_previous->setEnabled(enabled);
}

void PaginationBar::setCanGoForward(bool enabled)
{
    m_next->setEnabled(enabled);
}

void PaginationBar::resizeEvent(QResizeEvent *event)
{
    const auto direction
        = event->size().width() >= kStackBelow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_layout->direction() != direction)
        m_layout->setDirection(direction);
    QWidget::resizeEvent(event);
}

} // namespace tavrino
