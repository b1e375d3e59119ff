/*
 * Builds a navy column from top to bottom: brand, caption, scrolling destination entries, divider
 * and footer. A click on an entry does not change the selection here; it only leaves as
 * destinationClicked. The owner decides and answers with setState(), which shows or hides the
 * entries and marks the selected one. AppShell does this through selectDestination(), so a refused
 * index leaves the column as it was.
 */
#include "features/shell/presentation/navigation_sidebar.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "features/shell/presentation/elided_label.h"
#include "features/shell/presentation/shell_destinations.h"
#include "features/shell/presentation/sidebar_entry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// The sidebar's own shades of the navy column.
constexpr QRgb mutedText = 0xFF9EADBE;
constexpr QRgb captionText = 0xFF899AAF;
constexpr QRgb sidebarDivider = 0xFF304158;

QFont sidebarFont(int pixelSize, QFont::Weight weight, qreal letterSpacing = 0)
{
    QFont font = AppTheme::light().baseFont();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    // A spacing of 0 means the caller has no wish, and the base font's own spacing stays.
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

void setTextColor(QWidget *widget, QColor color)
{
    QPalette colours = widget->palette();
    // All three colour groups are set, so the text keeps its colour when the window loses focus or
    // the widget is disabled.
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        colours.setColor(group, QPalette::WindowText, color);
    widget->setPalette(colours);
}

QLabel *sidebarLabel(const QString &text, QRgb color, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColor(label, QColor::fromRgba(color));
    return label;
}

// A fixed-size label with a rounded tinted background and centred content.
QLabel *badge(int size, int radius, QColor background, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    // The style sheet sets no text colour, so a caller can still colour the badge's text through
    // the palette. A radius of half the size makes a circle, as in the footer with 36 and 18; the
    // brand mark with 42 and 13 stays a rounded square.
    label->setStyleSheet(u"QLabel { background-color: %1; border-radius: %2px; }"_s.arg(
        cssColor(background), QString::number(radius)));
    return label;
}

} // namespace

NavigationSidebar::NavigationSidebar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"navigationSidebar"_s);
    setAccessibleName(u"Gezinme menüsü"_s);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildBrand());
    layout->addWidget(buildCaption());
    // Only the entry list stretches, so it takes the spare height and the footer stays at the
    // bottom.
    layout->addWidget(buildEntries(), 1);
    auto *divider = new QWidget(this);
    divider->setObjectName(u"sidebarDivider"_s);
    divider->setFixedHeight(1);
    // A plain QWidget does not paint its Window colour unless it fills its background.
    divider->setAutoFillBackground(true);
    QPalette dividerColours = divider->palette();
    dividerColours.setColor(QPalette::Window, QColor::fromRgba(sidebarDivider));
    divider->setPalette(dividerColours);
    layout->addWidget(divider);
    layout->addWidget(buildFooter());

    // Must follow buildEntries(), since setState() walks the entries made there. Until the owner
    // passes its own set, a single destination is visible.
    setState(destination::operationsCentre, { destination::operationsCentre });
}

QWidget *NavigationSidebar::buildBrand()
{
    auto *brand = new QWidget(this);
    brand->setObjectName(u"sidebarBrand"_s);
    auto *row = new QHBoxLayout(brand);
    row->setContentsMargins(22, 24, 18, 28);
    row->setSpacing(12);

    QLabel *mark = badge(42, 13, QColor::fromRgba(palette::teal), brand);
    mark->setObjectName(u"sidebarBrandMark"_s);
    mark->setPixmap(materialPixmap(u"build_circle", QColor::fromRgba(palette::white), 25));
    row->addWidget(mark);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(
        sidebarLabel(u"Tavrino"_s, palette::white, sidebarFont(17, QFont::Bold, -0.3), brand));
    lines->addWidget(
        sidebarLabel(u"MANAGER"_s, mutedText, sidebarFont(10, QFont::DemiBold, 1.6), brand));
    row->addLayout(lines, 1);
    return brand;
}

QWidget *NavigationSidebar::buildCaption()
{
    auto *caption = new QWidget(this);
    auto *row = new QHBoxLayout(caption);
    row->setContentsMargins(22, 0, 16, 12);
    QLabel *text
        = sidebarLabel(u"ÇALIŞMA ALANI"_s, captionText, sidebarFont(10, QFont::Bold, 1.2), caption);
    text->setObjectName(u"sidebarCaption"_s);
    row->addWidget(text);
    return caption;
}

QScrollArea *NavigationSidebar::buildEntries()
{
    m_entryList = new QScrollArea(this);
    m_entryList->setObjectName(u"sidebarEntries"_s);
    m_entryList->setFrameShape(QFrame::NoFrame);
    m_entryList->setWidgetResizable(true);
    m_entryList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_entryList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The viewport and the content must both stay transparent, or they would hide the navy that
    // paintEvent() fills in behind them.
    m_entryList->viewport()->setAutoFillBackground(false);
    m_entryList->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget "
                               "{ background: transparent; border: none; }"_s);

    auto *content = new QWidget(m_entryList);
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 0, 12, 5);
    column->setSpacing(5);
    // Entries are made for every destination, enabled or not, and appended in index order. An
    // entry's position in m_entries therefore equals its index, which entry() relies on.
    for (int index = 0; index < destination::count; ++index) {
        const DestinationInfo &info = destinationInfo(index);
        auto *entry = new SidebarEntry(index, info.label, info.icon, content);
        entry->setObjectName(u"sidebarEntry%1"_s.arg(index));
        // The index is captured by value because the loop variable is gone by the time of a click.
        connect(entry, &QAbstractButton::clicked, this,
            [this, index] { Q_EMIT destinationClicked(index); });
        column->addWidget(entry);
        m_entries.append(entry);
    }
    // Takes the leftover height, so a few visible entries stay together at the top instead of
    // spreading out.
    column->addStretch(1);
    m_entryList->setWidget(content);
    return m_entryList;
}

QWidget *NavigationSidebar::buildFooter()
{
    auto *footer = new QWidget(this);
    footer->setObjectName(u"sidebarFooter"_s);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(18, 17, 18, 20);
    row->setSpacing(10);

    QLabel *initials = badge(36, 18, withAlpha(QColor::fromRgba(palette::white), 0.12), footer);
    initials->setText(u"SY"_s);
    initials->setTextFormat(Qt::PlainText);
    initials->setFont(sidebarFont(11, QFont::Bold));
    setTextColor(initials, QColor::fromRgba(palette::white));
    row->addWidget(initials);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(3);
    // This line can shorten with an ellipsis in the fixed column width. It paints with the
    // palette's WindowText, so setTextColor() works on it as on a QLabel.
    auto *name = new ElidedLabel(u"Servis Yöneticisi"_s, footer);
    name->setObjectName(u"sidebarFooterName"_s);
    name->setFont(sidebarFont(12, QFont::DemiBold));
    setTextColor(name, QColor::fromRgba(palette::white));
    lines->addWidget(name);
    lines->addWidget(
        sidebarLabel(u"Yönetici hesabı"_s, mutedText, sidebarFont(11, QFont::Normal), footer));
    row->addLayout(lines, 1);
    return footer;
}

void NavigationSidebar::setState(int selectedIndex, const QSet<int> &enabledDestinations)
{
    m_selectedIndex = selectedIndex;
    m_enabled = enabledDestinations;
    for (SidebarEntry *entry : std::as_const(m_entries)) {
        // A destination that is not enabled is hidden, not greyed out, and its place in the column
        // closes up.
        entry->setVisible(m_enabled.contains(entry->index()));
        entry->setSelected(entry->index() == selectedIndex);
    }
}

SidebarEntry *NavigationSidebar::entry(int index) const
{
    // An index outside the list, such as -1, gives null; a hidden entry is still returned.
    return index >= 0 && index < m_entries.size() ? m_entries.at(index) : nullptr;
}

void NavigationSidebar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(palette::navy));
}

} // namespace tavrino
