/*
 * Builds the settings form and ties it to the controller in both directions. Clicks call the
 * controller; its changed signal leads to redraw(), which repaints flags, error line, accounts and
 * logo, while profileLoaded leads to fillFields(), which overwrites the inputs. Typed text
 * therefore survives a plain state change, and typedProfile() gathers it when the save button is
 * clicked. The VAT rate is held in a member beside its combo box, because the box cannot hold a
 * rate outside its four entries. The two account dialogs run as coroutines that check that the
 * page still exists before they use it.
 */
#include "features/settings/company_profile_page.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/detached.h"
#include "core/utils/image_decoding.h"
#include "core/widgets/dialog_result.h"
#include "core/widgets/form_field.h"
#include "core/widgets/message_bar.h"
#include "core/widgets/spinner.h"
#include "features/settings/company_profile.h"
#include "features/settings/company_profile_controller.h"
#include "features/settings/company_profile_gateway.h"
#include "features/settings/company_users_card.h"
#include "features/settings/create_user_dialog.h"
#include "features/settings/reset_password_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// Outer side of the logo preview in logical pixels, border included; the picture gets two pixels
// less, 74, so that it does not cover the one-pixel border.
constexpr int kLogoBox = 76;
constexpr QRgb kLogoBorder = 0xFFDCE5EE;

// `bps` counts hundredths of a percent, so 2000 is 20 %.
struct VatChoice {
    QString label;
    int bps;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid and no strings are created during static initialisation.
const QList<VatChoice> &vatChoices()
{
    static const QList<VatChoice> choices
        = { { u"%20"_s, 2000 }, { u"%10"_s, 1000 }, { u"%1"_s, 100 }, { u"%0"_s, 0 } };
    return choices;
}

// A stored rate that is none of the offered four, shown as the percentage it stands for.
QString percentText(int bps)
{
    // With two decimals there is a point in the text, and it stops the stripping of zeros: 1000
    // gives "10.00", then "10.", then "%10", and the zero of the ten survives. 1850 gives "18.50",
    // then "18.5", and comes out as "%18,5".
    QString number = QString::number(bps / 100.0, 'f', 2);
    while (number.endsWith(u'0'))
        number.chop(1);
    if (number.endsWith(u'.'))
        number.chop(1);
    return u'%' + number.replace(u'.', u',');
}

// Plain text format matters for the error line, whose content is set at run time: with Qt's
// automatic detection, a message containing tags would be rendered as markup.
QLabel *plainLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    label->setAccessibleName(text);
    return label;
}

// The row has no parent yet; the caller must add it to another layout, which then takes ownership
// of it and of the placement of its widgets.
QHBoxLayout *rowLayout()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    return row;
}

// The decoded image scaled to fit inside the box, with rounded corners; null when the bytes are
// no image.
QPixmap roundedLogo(const QByteArray &bytes, int side, qreal devicePixelRatio)
{
    const QImage image = decodeImage(bytes);
    if (image.isNull())
        return {};
    // An image of 400 x 200 and a side of 74 give 74 x 37. A smaller image is enlarged to the same
    // limit.
    const QSize target = image.size().scaled(QSize(side, side), Qt::KeepAspectRatio);
    // The canvas is allocated in device pixels and then tagged with the ratio, so the painter
    // below keeps working in logical units. At a ratio of 2 a 74 x 37 target gets 148 x 74 real
    // pixels and stays sharp.
    QPixmap canvas(target * devicePixelRatio);
    canvas.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined content; the corners outside the clip path are never painted and
    // would show it.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(target)), 9, 9);
    painter.setClipPath(clip);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(target)), image);
    return canvas;
}

} // namespace

// The controller is a child of the page and is deleted with it. The fields, the error line and the
// users card come from buildContent(), which must run before the signals are connected and before
// the first redraw().
CompanyProfilePage::CompanyProfilePage(
    std::shared_ptr<CompanyProfileGateway> gateway, QWidget *parent)
    : QWidget(parent)
    , m_controller(new CompanyProfileController(std::move(gateway), this))
    , m_vatRateBps(CompanyProfile::kDefaultVatRateBps)
{
    setObjectName(u"companyProfilePage"_s);

    m_spinnerPane = new QWidget(this);
    m_spinnerPane->setObjectName(u"profileLoadingPane"_s);
    auto *spinnerLayout = new QVBoxLayout(m_spinnerPane);
    auto *spinner = new Spinner(m_spinnerPane);
    spinner->setObjectName(u"profileSpinner"_s);
    spinner->setAccessibleName(u"Yükleniyor"_s);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"profileScroll"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(buildContent());

    m_stack = new QStackedLayout(this);
    m_stack->addWidget(m_spinnerPane);
    m_stack->addWidget(m_scroll);

    connect(m_controller, &CompanyProfileController::changed, this, &CompanyProfilePage::redraw);
    connect(m_controller, &CompanyProfileController::profileLoaded, this,
        &CompanyProfilePage::fillFields);
    connect(m_controller, &CompanyProfileController::logoUploaded, m_logoPath, &QLineEdit::clear);
    connect(m_controller, &CompanyProfileController::notice, this,
        [this](const QString &text) { MessageBar::show(this, text); });

    // The controller starts out in its loading state, so this first pass shows the spinner. The
    // load follows only after all connections stand, so a signal it emits at once is not lost.
    redraw();
    m_controller->load();
}

CompanyProfilePage::~CompanyProfilePage() = default;

QWidget *CompanyProfilePage::buildContent()
{
    // Created without a parent because QScrollArea::setWidget() takes ownership of it.
    auto *content = new QWidget;
    content->setObjectName(u"profileContent"_s);

    auto *column = new QWidget(content);
    column->setObjectName(u"profileColumn"_s);
    column->setMaximumWidth(900);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);

    m_error = plainLabel(u"profileErrorText"_s, QString(), column);
    setStyleProperty(m_error, "tone", u"error"_s);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_error->setContentsMargins(0, 0, 0, 12); // the gap above the card exists only with the line
    columnLayout->addWidget(m_error);
    columnLayout->addWidget(buildProfileCard());

    m_usersCard = new CompanyUsersCard(column);
    columnLayout->addSpacing(16);
    columnLayout->addWidget(m_usersCard);
    columnLayout->addStretch(1);
    // The card exists even without access to accounts and is merely hidden, so redraw() can use
    // m_usersCard without a null check.
    m_usersCard->setVisible(m_controller->hasUsers());
    // A slot cannot await a coroutine, so both dialog flows are started detached and finish on
    // their own.
    connect(m_usersCard, &CompanyUsersCard::createRequested, this,
        [this] { runDetached(openCreateUserDialog()); });
    connect(m_usersCard, &CompanyUsersCard::resetPasswordRequested, this,
        [this](const QString &userId, const QString &email) {
            runDetached(openResetPasswordDialog(userId, email));
        });
    connect(m_usersCard, &CompanyUsersCard::statusChangeRequested, m_controller,
        &CompanyProfileController::setUserActive);

    // With 1200 pixels between the margins the column stops at 900 and each side gets 150. With
    // 700 the stretch factors 1 : 1000 : 1 leave the sides about a pixel each.
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(28, 28, 28, 28);
    // The column grows up to its maximum width and stays centred beyond it.
    outer->addStretch(1);
    outer->addWidget(column, 1000, Qt::AlignTop);
    outer->addStretch(1);
    return content;
}

QWidget *CompanyProfilePage::buildProfileCard()
{
    const AppTheme &theme = AppTheme::light();
    auto *card = new QFrame;
    card->setObjectName(u"profileCard"_s);
    setCardStyle(card);

    QLabel *title
        = plainLabel(u"profileTitle"_s, u"Firma Profili ve PDF Servis Formu Başlığı"_s, card);
    QFont titleFont = theme.font(TextStyle::TitleLarge);
    titleFont.setPixelSize(17);
    titleFont.setWeight(QFont::ExtraBold);
    title->setFont(titleFont);
    QLabel *subtitle = plainLabel(u"profileSubtitle"_s,
        u"Bu bilgiler PDF servis formlarında firma başlığı, iletişim ve logo alanında kullanılır."_s,
        card);
    theme.applyTextStyle(subtitle, TextStyle::BodySmall);

    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addSpacing(6);
    layout->addWidget(subtitle);
    layout->addSpacing(18);
    layout->addWidget(buildLogoRow());
    layout->addSpacing(14);
    layout->addWidget(makeDivider(card));
    layout->addSpacing(13);

    QHBoxLayout *row1 = rowLayout();
    row1->addWidget(textField(u"name"_s, u"Kısa Firma Adı"_s, card), 1);
    row1->addWidget(textField(u"tradeName"_s, u"Ticari Unvan (PDF Başlığı)"_s, card), 1);

    QHBoxLayout *row2 = rowLayout();
    row2->addWidget(textField(u"phone"_s, u"Telefon"_s, card), 1);
    row2->addWidget(textField(u"email"_s, u"E-posta"_s, card), 1);
    row2->addWidget(textField(u"website"_s, u"Web Sitesi"_s, card), 1);

    QHBoxLayout *row3 = rowLayout();
    row3->addWidget(textField(u"address"_s, u"Adres"_s, card), 2);
    row3->addWidget(textField(u"city"_s, u"Şehir"_s, card), 1);

    m_vatRate = new QComboBox;
    m_vatRate->setObjectName(u"vatRateCombo"_s);
    for (const VatChoice &choice : vatChoices())
        m_vatRate->addItem(choice.label, choice.bps);
    // Only a choice of the user changes the rate; a stored rate outside the list stays as it is.
    connect(m_vatRate, &QComboBox::activated, this, [this](int index) {
        // An index without data yields an invalid QVariant, whose toInt() would be 0 and would
        // pass for the real choice "%0"; the default rate is taken instead.
        const QVariant bps = m_vatRate->itemData(index);
        m_vatRateBps = bps.isValid() ? bps.toInt() : CompanyProfile::kDefaultVatRateBps;
        // Clears the placeholder that an unlisted rate may have left behind.
        showVatRate();
    });
    QHBoxLayout *row4 = rowLayout();
    row4->addWidget(textField(u"taxOffice"_s, u"Vergi Dairesi"_s, card), 1);
    row4->addWidget(textField(u"taxNumber"_s, u"Vergi Numarası"_s, card), 1);
    row4->addWidget(new FormField(m_vatRate, u"Varsayılan KDV"_s, card), 1);

    m_footerNote = new QPlainTextEdit;
    m_footerNote->setObjectName(u"serviceFormFooterNoteField"_s);
    // Tab moves on to the next control instead of inserting a tab character into the note.
    m_footerNote->setTabChangesFocus(true);
    const QFontMetrics metrics(m_footerNote->font());
    // Room for two lines of text, the document's margin above and below, and 12 pixels more. A
    // line spacing of 16 and a margin of 4 give 32 + 8 + 12 = 52.
    m_footerNote->setFixedHeight(
        metrics.lineSpacing() * 2 + int(m_footerNote->document()->documentMargin() * 2) + 12);
    auto *footerField = new FormField(
        m_footerNote, u"PDF Servis Formu Alt Notu (örn. 7/24 Destek Hattı)"_s, card);

    // The card's layout has no spacing of its own, so each gap is added explicitly. Adding a row
    // also hands its ownership to the card's layout.
    for (QHBoxLayout *row : { row1, row2, row3, row4 }) {
        layout->addLayout(row);
        layout->addSpacing(12);
    }
    layout->addWidget(footerField);
    layout->addSpacing(20);

    m_save = new QPushButton(u"Profili Kaydet"_s, card);
    m_save->setObjectName(u"saveProfileButton"_s);
    m_save->setIcon(materialIcon(u"save", QColor::fromRgba(palette::white)));
    setButtonVariant(m_save, ButtonVariant::Filled);
    // The fields are read at the moment of the click, so the save sends what is on screen and not
    // the profile loaded earlier.
    connect(
        m_save, &QPushButton::clicked, this, [this] { m_controller->saveProfile(typedProfile()); });
    auto *saveRow = rowLayout();
    saveRow->addStretch(1);
    saveRow->addWidget(m_save);
    layout->addLayout(saveRow);
    return card;
}

QWidget *CompanyProfilePage::buildLogoRow()
{
    auto *row = new QWidget;
    row->setObjectName(u"logoRow"_s);

    m_logo = new QLabel(row);
    m_logo->setObjectName(u"logoPreview"_s);
    m_logo->setFixedSize(kLogoBox, kLogoBox);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setAttribute(Qt::WA_StyledBackground);
    m_logo->setStyleSheet(
        u"#logoPreview { background-color: %1; border: 1px solid %2;"
        u" border-radius: 10px; }"_s.arg(
            cssColor(QColor::fromRgba(palette::white)), cssColor(QColor::fromRgba(kLogoBorder))));
    // Puts up the placeholder icon and records empty bytes as shown, so a redraw() without a logo
    // has nothing to repaint. It needs m_logo, which is why it comes after the label is set up.
    showLogo({});

    auto *pathField = new FormField(u"Logo Dosya Yolu (PNG/JPEG, maks. 1 MB)"_s, row);
    m_logoPath = pathField->lineEdit();
    m_logoPath->setObjectName(u"logoPathField"_s);
    m_logoPath->setPlaceholderText(u"C:\\...\\firma-logo.png"_s);

    m_upload = new QPushButton(u"Logo Yükle"_s, row);
    m_upload->setObjectName(u"uploadLogoButton"_s);
    m_upload->setAccessibleName(m_upload->text());
    m_upload->setIcon(materialIcon(u"upload", QColor::fromRgba(palette::teal)));
    setButtonVariant(m_upload, ButtonVariant::Outlined);
    connect(m_upload, &QPushButton::clicked, this,
        [this] { m_controller->uploadLogo(m_logoPath->text()); });

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_logo);
    layout->addSpacing(16);
    // The path's input and the button stand level, along the logo box's lower edge.
    layout->addWidget(pathField, 1, Qt::AlignBottom);
    layout->addSpacing(10);
    layout->addWidget(m_upload, 0, Qt::AlignBottom);
    return row;
}

// `key` serves twice: it names the widget ("taxOffice" becomes "taxOfficeField") and it addresses
// the profile's member in fillFields() and typedProfile(). A field added through here is loaded
// and saved without further code, provided CompanyProfile knows the key.
QWidget *CompanyProfilePage::textField(const QString &key, const QString &label, QWidget *parent)
{
    auto *field = new FormField(label, parent);
    field->lineEdit()->setObjectName(key + u"Field"_s);
    m_textFields.insert(key, field->lineEdit());
    return field;
}

// Derives the whole visible state from the controller, so it may run any number of times and in
// any state. It leaves the input fields alone; writing them here would wipe unsaved typing on
// every state change.
void CompanyProfilePage::redraw()
{
    const bool loading = m_controller->isLoading();
    const bool saving = m_controller->isSaving();
    m_stack->setCurrentWidget(loading ? m_spinnerPane : static_cast<QWidget *>(m_scroll));

    const QString &error = m_controller->errorText();
    m_error->setText(error);
    m_error->setAccessibleName(error);
    m_error->setVisible(!error.isEmpty());

    m_save->setText(saving ? u"Kaydediliyor..."_s : u"Profili Kaydet"_s);
    m_save->setAccessibleName(m_save->text());
    m_save->setEnabled(!saving);
    m_upload->setEnabled(!saving);

    // Passed on at every change; the card itself compares the accounts and rebuilds its rows only
    // when they differ.
    m_usersCard->setUsers(m_controller->users());
    m_usersCard->setBusy(saving);

    // Comparing the bytes avoids decoding and scaling the same image again each time a flag or the
    // error text changes.
    if (!m_logoDrawn || m_controller->logoBytes() != m_shownLogo)
        showLogo(m_controller->logoBytes());
}

// Replaces everything typed with the loaded profile, hence its connection to profileLoaded and not
// to changed.
void CompanyProfilePage::fillFields()
{
    const CompanyProfile &profile = m_controller->profile();
    for (auto it = m_textFields.cbegin(); it != m_textFields.cend(); ++it) {
        it.value()->setText(profile.text(it.key()));
        it.value()->setCursorPosition(0); // show the start of a long value, not its end
    }
    m_footerNote->setPlainText(profile.text(u"serviceFormFooterNote"_s));
    // A rate outside the list, say 1850, is kept here as it is and goes back unchanged with the
    // next save unless the user picks an entry.
    m_vatRateBps = profile.defaultVatRateBps();
    showVatRate();
}

void CompanyProfilePage::showVatRate()
{
    // findData() returns -1 for an unlisted rate, and a combo box at index -1 displays its
    // placeholder: 1850 shows "%18,5", while 1000 selects the second entry. Setting the index from
    // code does not emit activated, so this cannot call itself through the handler.
    const int index = m_vatRate->findData(m_vatRateBps);
    m_vatRate->setPlaceholderText(index < 0 ? percentText(m_vatRateBps) : QString());
    m_vatRate->setCurrentIndex(index);
}

void CompanyProfilePage::showLogo(const QByteArray &bytes)
{
    // Recorded before decoding, so bytes that turn out to be no image are not tried again at each
    // redraw().
    m_logoDrawn = true;
    m_shownLogo = bytes;
    // Missing bytes and undecodable ones both end in a null pixmap and so share the placeholder
    // icon below.
    const QPixmap logo = bytes.isEmpty()
        ? QPixmap()
        : roundedLogo(bytes, kLogoBox - 2, m_logo->devicePixelRatioF());
    const bool hasImage = !logo.isNull();
    m_logo->setPixmap(
        hasImage ? logo : materialPixmap(u"business", QColor::fromRgba(palette::teal), 32));
    m_logo->setProperty("hasImage", hasImage);
    m_logo->setAccessibleName(hasImage ? u"Firma logosu"_s : u"Logo yok"_s);
}

// Starts from a default profile and not from the loaded one, so the result carries the text
// fields, the footer note and the VAT rate of this page. The with... calls return a new profile,
// which is why each result is assigned.
CompanyProfile CompanyProfilePage::typedProfile() const
{
    CompanyProfile profile;
    for (auto it = m_textFields.cbegin(); it != m_textFields.cend(); ++it)
        profile = profile.withText(it.key(), it.value()->text());
    profile = profile.withText(u"serviceFormFooterNote"_s, m_footerNote->toPlainText());
    return profile.withDefaultVatRateBps(m_vatRateBps);
}

QCoro::Task<void> CompanyProfilePage::openCreateUserDialog()
{
    // The page can be destroyed while the dialog is open. The guard is taken before the first
    // suspension, and after it no member may be touched until the guard has been checked.
    const Lifetime alive(this);
    // The dialog is a child of the page and goes with it; the QPointer then turns null instead of
    // dangling.
    QPointer<CreateUserDialog> dialog = new CreateUserDialog(this);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    if (!alive || !dialog)
        co_return;
    // The inputs are copied out first, so the request does not depend on the dialog, which is
    // discarded whether it was accepted or cancelled.
    const QString email = dialog->email();
    const QString password = dialog->password();
    const QString role = dialog->role();
    dialog->deleteLater();
    if (result == QDialog::Accepted)
        m_controller->createUser(email, password, role);
}

// The parameters are taken by value because the coroutine outlives the signal that started it;
// references to the signal's arguments would dangle once the dialog is awaited.
QCoro::Task<void> CompanyProfilePage::openResetPasswordDialog(QString userId, QString email)
{
    const Lifetime alive(this);
    QPointer<ResetPasswordDialog> dialog = new ResetPasswordDialog(email, this);
    QCoro::Task<int> answer = awaitDialog(dialog);
    const int result = co_await std::move(answer);
    if (!alive || !dialog)
        co_return;
    const QString newPassword = dialog->newPassword();
    dialog->deleteLater();
    if (result == QDialog::Accepted)
        m_controller->resetUserPassword(userId, newPassword);
}

} // namespace tavrino
