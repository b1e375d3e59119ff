/*
 * Lays out a white bar as a single row and keeps no navigation state. A click on the button leaves
 * as menuRequested, so whoever listens decides what opens; the title comes in through setTitle.
 */
#include "features/shell/presentation/shell_app_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "features/shell/presentation/header_actions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tavrino {

ShellAppBar::ShellAppBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"shellAppBar"_s);
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    // The title starts at x = 64: a margin of 4, the button's 48 and the spacing of 12.
    row->setContentsMargins(4, 0, 12, 0);
    row->setSpacing(0);

    m_menu = new QToolButton(this);
    m_menu->setObjectName(u"shellMenuButton"_s);
    m_menu->setAccessibleName(u"Menüyü aç"_s);
    m_menu->setToolTip(u"Menüyü aç"_s);
    m_menu->setAutoRaise(true);
    m_menu->setFixedSize(48, 48);
    m_menu->setIcon(materialIcon(u"menu", QColor::fromRgba(palette::navy), 24));
    m_menu->setIconSize(QSize(24, 24));
    connect(m_menu, &QToolButton::clicked, this, &ShellAppBar::menuRequested);
    row->addWidget(m_menu);
    row->addSpacing(12);

    m_title = new QLabel(this);
    m_title->setObjectName(u"shellAppBarTitle"_s);
    m_title->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(m_title, TextStyle::TitleLarge);
    row->addWidget(m_title);
    // The stretch takes the spare width, which pushes the header actions to the right end.
    row->addStretch(1);
    row->addWidget(new HeaderActions(this));
}

void ShellAppBar::setTitle(const QString &title)
{
    // Text and accessible name are set together so that a screen reader announces what is shown.
    // The label is the only store of the title.
    m_title->setText(title);
    m_title->setAccessibleName(title);
}

QString ShellAppBar::title() const
{
    return m_title->text();
}

void ShellAppBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(palette::white));
}

} // namespace tavrino
