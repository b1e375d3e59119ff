#include "features/auth/sign_in_form.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/widgets/form_field.h"
#include "features/auth/login_gate_state.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// The icon font has only the filled shield; its outline is traced from the glyph, with a stroke
// of a twelfth of the size as the outlined icons have.
QPixmap shieldOutline(QColor color, int size)
{
    constexpr qreal ratio = 2.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    const QPainterPath shape = materialGlyphPath(u"shield", size);
    if (shape.isEmpty())
        return pixmap;

    const qreal stroke = size / 12.0;
    const QRectF bounds = shape.boundingRect();
    // Keeps the glyph's own margins inside the square and the stroke within the pixmap.
    const qreal scale = (size - stroke) / qreal(size);
    QTransform place;
    place.translate(size / 2.0, size / 2.0);
    place.scale(scale, scale);
    place.translate(-bounds.center().x(), -bounds.center().y());

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(place.map(shape));
    return pixmap;
}

QLabel *centredLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

SignInForm::SignInForm(LoginGateState *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(u"signInForm"_s);
    const AppTheme &theme = AppTheme::light();

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"signInScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto *page = new QWidget;
    page->setObjectName(u"signInPage"_s);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(24, 24, 24, 24);
    scroll->setWidget(page);

    auto *card = new QFrame(page);
    m_card = card;
    card->setObjectName(u"signInCard"_s);
    setCardStyle(card);
    card->setMaximumWidth(420);
    // As high as its rows need at its width (a wrapped message adds lines), never squeezed.
    card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Centred by stretches, not by alignment: an aligned item is not given the height it needs
    // at its width, and a message that wraps onto a second line would squeeze the fields.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(card);
    row->addStretch(1);
    pageLayout->addStretch(1);
    pageLayout->addLayout(row);
    pageLayout->addStretch(1);

    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(12);

    auto *shield = new QLabel(card);
    shield->setObjectName(u"signInShield"_s);
    shield->setPixmap(shieldOutline(QColor::fromRgba(palette::teal), 48));
    shield->setAlignment(Qt::AlignHCenter);
    layout->addWidget(shield);

    auto *product = centredLabel(u"Tavrino"_s, card);
    product->setObjectName(u"signInTitle"_s);
    theme.applyTextStyle(product, TextStyle::HeadlineMedium);
    layout->addWidget(product);

    auto *subtitle = centredLabel(u"Yönetim paneli • Güvenli giriş"_s, card);
    subtitle->setObjectName(u"signInSubtitle"_s);
    layout->addWidget(subtitle);
    layout->addSpacing(8);

    m_emailField = new FormField(u"E-posta"_s, card);
    m_email = m_emailField->lineEdit();
    m_email->setObjectName(u"emailField"_s);
    layout->addWidget(m_emailField);

    m_passwordField = new FormField(u"Parola"_s, card);
    m_passwordField->setPasswordMode(true);
    m_password = m_passwordField->lineEdit();
    m_password->setObjectName(u"passwordField"_s);
    layout->addWidget(m_passwordField);

    m_error = new QLabel(card);
    m_error->setObjectName(u"signInError"_s);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    setStyleProperty(m_error, "tone", u"error"_s);
    m_error->hide();
    layout->addWidget(m_error);

    m_button = new QPushButton(u"Giriş yap"_s, card);
    m_button->setObjectName(u"signInButton"_s);
    m_button->setAccessibleName(u"Giriş yap"_s);
    m_button->setAutoDefault(false);
    setButtonVariant(m_button, ButtonVariant::Filled);
    layout->addWidget(m_button);

    auto *footer = centredLabel(u"Powered by Korvalen"_s, card);
    footer->setObjectName(u"signInFooter"_s);
    theme.applyTextStyle(footer, TextStyle::BodySmall);
    layout->addWidget(footer);

    connect(m_email, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_state)
            m_state->setEmail(text);
    });
    connect(m_password, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_state)
            m_state->setPassword(text);
    });
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (m_state && !m_state->isBusy())
            runDetached(m_state->login());
    });

    refresh();
}

void SignInForm::refresh()
{
    if (!m_state)
        return;
    // Set only when different, so that typing keeps its cursor.
    if (m_email->text() != m_state->email())
        m_email->setText(m_state->email());
    if (m_password->text() != m_state->password())
        m_password->setText(m_state->password());

    const bool busy = m_state->isBusy();
    m_email->setEnabled(!busy);
    m_password->setEnabled(!busy);
    m_button->setEnabled(!busy);
    const QString label = busy ? u"Bağlanıyor…"_s : u"Giriş yap"_s;
    m_button->setText(label);
    m_button->setAccessibleName(label);

    const QString &message = m_state->errorMessage();
    m_error->setText(message);
    m_error->setAccessibleName(message);
    m_error->setVisible(!message.isEmpty());
}

void SignInForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A centred card would shrink to its contents: it is 420 wide wherever the window allows.
    m_card->setFixedWidth(qBound(0, width() - 2 * 24, 420));
}

} // namespace tavrino
