#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedLayout;

namespace tavrino {

class CompanyProfile;
class CompanyProfileController;
class CompanyProfileGateway;
class CompanyUsersCard;

// The settings destination: the company profile of the PDF service form with its logo and, when
// the context grants "users", the company's user accounts. The typed values live in the fields;
// only a load (at start, after a logo upload or a user change) writes the server's values into
// them. Object names: "profileSpinner", "profileErrorText", "profileCard", "logoPreview"
// (property "hasImage"), "logoPathField", "uploadLogoButton", "<key>Field" for each text member
// of the profile, "vatRateCombo", "saveProfileButton", and those of CompanyUsersCard.
class CompanyProfilePage : public QWidget {
    Q_OBJECT

public:
    explicit CompanyProfilePage(
        std::shared_ptr<CompanyProfileGateway> gateway, QWidget *parent = nullptr);
    ~CompanyProfilePage() override;

    CompanyProfileController *controller() const { return m_controller; }

private:
    QWidget *buildContent();
    QWidget *buildProfileCard();
    QWidget *buildLogoRow();
    QWidget *textField(const QString &key, const QString &label, QWidget *parent);

    void redraw();
    void fillFields();
    void showLogo(const QByteArray &bytes);
    void showVatRate();
    CompanyProfile typedProfile() const;

    QCoro::Task<void> openCreateUserDialog();
    QCoro::Task<void> openResetPasswordDialog(QString userId, QString email);

    CompanyProfileController *m_controller = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_spinnerPane = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_error = nullptr;
    QLabel *m_logo = nullptr;
    QLineEdit *m_logoPath = nullptr;
    QPushButton *m_upload = nullptr;
    QHash<QString, QLineEdit *> m_textFields;
    QPlainTextEdit *m_footerNote = nullptr;
    QComboBox *m_vatRate = nullptr;
    QPushButton *m_save = nullptr;
    CompanyUsersCard *m_usersCard = nullptr;
    int m_vatRateBps;
    QByteArray m_shownLogo;
    bool m_logoDrawn = false;
};

} // namespace tavrino
