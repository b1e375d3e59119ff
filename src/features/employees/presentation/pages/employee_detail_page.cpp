/*
 * Shows one staff record, with widgets that are built once and refilled later. The constructor
 * stacks two pages, a pane for a missing record and the content, and connects both controllers to
 * refresh(). That method looks the id up again each time and picks the page to show, so a record
 * that arrives late or disappears switches the view without further calls. showEmployee() writes
 * the header and rebuilds the rows of the cards, which it finds by their index in m_cards.
 * buildContent() must have filled that list before the first refresh().
 */
#include "features/employees/presentation/pages/employee_detail_page.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/app_theme.h"
#include "core/theme/material_icon.h"
#include "core/utils/iso_date_time.h"
#include "core/widgets/detail_missing_pane.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/state_badge.h"
#include "core/widgets/text_label.h"
#include "features/employees/application/employee_controller.h"
#include "features/employees/presentation/widgets/employee_form_opener.h"
#include "features/teams/application/team_controller.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

constexpr int kMaxCardWidth = 1000;
// Each label gets exactly this width, so the values start at the same distance from the edge in
// all cards, though each card has its own grid.
constexpr int kLabelWidth = 190;

// The first entries must keep the order of cardTitles(): tab i gets card i while i is below 4, and
// a placeholder from index 4 ("Atanan Servisler") on.
const QStringList &tabTitles()
{
    static const QStringList titles
        = { u"Genel Bilgiler"_s, u"Uzmanlıklar"_s, u"Ekipler"_s, u"Çalışma Programı"_s,
              u"Atanan Servisler"_s, u"Servis Geçmişi"_s, u"Performans"_s, u"Belgeler"_s };
    return titles;
}

// The index here is also the index in m_cards, and showEmployee() fills cards 0 to 3 by number.
// Its length also decides how many tabs get a card, so a title added or moved here needs the
// matching change there.
const QStringList &cardTitles()
{
    static const QStringList titles
        = { u"Personel bilgileri"_s, u"Uzmanlıklar"_s, u"Ekipler"_s, u"Çalışma programı"_s };
    return titles;
}

using Pairs = QList<QPair<QString, QString>>;

// Year, month and day padded with zeros: 5 March 2024 becomes "2024-03-05". Without a value the
// text is empty, which showPairs() turns into a dash.
QString dateText(const std::optional<QDateTime> &value)
{
    if (!value)
        return {};
    const QDate day = localCalendarDay(*value);
    return u"%1-%2-%3"_s.arg(day.year(), 4, 10, QChar(u'0'))
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.day(), 2, 10, QChar(u'0'));
}

// Days without a short name (a server may send one outside 1–7) are shown by their number.
QString workingDaysText(const QList<int> &days)
{
    const QStringList &names = workingDayShortNames();
    QStringList shown;
    // Keeps the order of the record. Day 1 reads name 0 and day 7 reads name 6, while 9 is shown
    // as "9". An empty list gives an empty text.
    for (const int day : days)
        shown << (day >= 1 && day <= 7 ? names.value(day - 1) : QString::number(day));
    return shown.join(u", "_s);
}

// The job title wins and the department stands in for it. Both may be empty, and then
// showEmployee() hides the label.
QString taskOf(const Employee &employee)
{
    return employee.jobTitle().isEmpty() ? employee.department() : employee.jobTitle();
}

// The plain format matters because the texts come from records: by default QLabel guesses the
// format, and a name or note that looks like markup would be rendered instead of shown as typed.
QLabel *plainLabel(QWidget *parent, TextStyle style)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    AppTheme::light().applyTextStyle(label, style);
    return label;
}

// Replaces the whole content of a card, heading included, so rows of the previous record state
// cannot stay behind. The card's layout must be the QGridLayout that fieldsTab() gave it, since
// the cast is not checked. A text selection in a value is lost with its label.
void showPairs(QWidget *card, const QString &title, const Pairs &pairs)
{
    auto *grid = static_cast<QGridLayout *>(card->layout());
    // takeAt() hands over the layout item, and deleting that does not delete the widget in it, so
    // both are deleted. The remaining items move up, so index 0 is right until the grid is empty
    // and takeAt() returns null.
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QLabel *heading = plainLabel(card, TextStyle::TitleMedium);
    heading->setObjectName(u"detailCardTitle"_s);
    heading->setText(title);
    // The heading spans both columns in row 0, so the pairs start in row 1.
    grid->addWidget(heading, 0, 0, 1, 2);
    int row = 1;
    for (const auto &[label, value] : pairs) {
        QLabel *name = plainLabel(card, TextStyle::BodyMedium);
        name->setObjectName(u"detailLabel"_s);
        name->setProperty("tone", u"secondary"_s);
        name->setFixedWidth(kLabelWidth);
        name->setWordWrap(true);
        setScreenText(name, label);
        QLabel *shown = plainLabel(card, TextStyle::BodyMedium);
        shown->setObjectName(u"detailValue"_s);
        shown->setWordWrap(true);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A row is kept even when it has no value: a record without an e-mail address still shows
        // "E-posta" with a dash.
        setScreenText(shown, value.isEmpty() ? u"—"_s : value);
        grid->addWidget(name, row, 0, Qt::AlignTop);
        grid->addWidget(shown, row, 1, Qt::AlignTop);
        ++row;
    }
}

// Returned without a parent; the tab widget takes ownership when buildContent() adds it. The
// stretches above and below keep the block in the middle of the tab.
QWidget *placeholder(const QString &title)
{
    auto *pane = new QWidget;
    pane->setObjectName(u"employeeTabPlaceholder"_s);
    auto *layout = new QVBoxLayout(pane);
    layout->addStretch(1);
    auto *icon = new QLabel(pane);
    icon->setPixmap(materialIcon(u"pending", QColor::fromRgba(palette::grey), 40).pixmap(40));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto *heading = wrappedTextLabel(title, TextStyle::TitleMedium, pane);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto *text = wrappedTextLabel(u"Bu bölüm ilgili modül tamamlandığında kullanılabilir olacak."_s,
        TextStyle::BodyMedium, pane);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->addStretch(1);
    return pane;
}

} // namespace

// Either controller may be null. `teams` is used for its signal alone and is not kept, because the
// team rows are read through the staff controller.
EmployeeDetailPage::EmployeeDetailPage(
    EmployeeController *controller, TeamController *teams, QString employeeId, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_employeeId(std::move(employeeId))
{
    setObjectName(u"employeeDetailPage"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_missing = new DetailMissingPane(u"Personel"_s, u"Personel kaydı bulunamadı."_s,
        { u"employeeMissingBackButton"_s, u"employeeDetailSpinner"_s, u"employeeNotFound"_s },
        m_stack);
    connect(m_missing, &DetailMissingPane::backClicked, this, &EmployeeDetailPage::goBack);
    m_content = buildContent();
    m_stack->addWidget(m_missing);
    m_stack->addWidget(m_content);
    layout->addWidget(m_stack);
    if (controller)
        connect(controller, &EmployeeController::changed, this, &EmployeeDetailPage::refresh);
    if (teams)
        connect(teams, &TeamController::changed, this, &EmployeeDetailPage::refresh);
    // The first fill. It comes last because it needs the stack, the missing pane and the cards.
    refresh();
}

EmployeeDetailPage::~EmployeeDetailPage() = default;

// Creates the labels and badges without texts; showEmployee() supplies them on each refresh. The
// result has no parent until the constructor adds it to the stack.
QWidget *EmployeeDetailPage::buildContent()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);

    auto *back = new QPushButton(u"Personel listesine dön"_s, content);
    back->setObjectName(u"employeeBackButton"_s);
    back->setAutoDefault(false);
    back->setIcon(materialIcon(u"arrow_back", QColor::fromRgba(palette::teal), 18));
    setButtonVariant(back, ButtonVariant::Text);
    connect(back, &QPushButton::clicked, this, &EmployeeDetailPage::goBack);
    layout->addWidget(back, 0, Qt::AlignLeft);

    auto *header = new QHBoxLayout;
    auto *icon = new QLabel(content);
    icon->setPixmap(materialIcon(u"badge", QColor::fromRgba(palette::teal), 36).pixmap(36));
    header->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    m_name = plainLabel(content, TextStyle::HeadlineMedium);
    m_name->setObjectName(u"employeeDetailName"_s);
    m_name->setWordWrap(true);
    texts->addWidget(m_name);
    auto *line = new QWidget(content);
    auto *flow = new FlowLayout(line, 8, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    m_code = plainLabel(line, TextStyle::BodyMedium);
    m_code->setObjectName(u"employeeDetailCode"_s);
    m_code->setStyleSheet(u"color: #168078; font-weight: bold;"_s);
    m_task = plainLabel(line, TextStyle::BodyMedium);
    m_task->setObjectName(u"employeeDetailTask"_s);
    m_roleBadge = new StateBadge(line);
    m_roleBadge->setObjectName(u"employeeRoleBadge"_s);
    m_availabilityBadge = new StateBadge(line);
    m_availabilityBadge->setObjectName(u"employeeAvailabilityBadge"_s);
    m_stateBadge = new StateBadge(line);
    m_stateBadge->setObjectName(u"employeeStateBadge"_s);
    // The list type is spelled out because QLabel and StateBadge pointers have no common type that
    // the compiler could deduce.
    for (QWidget *part : std::initializer_list<QWidget *> {
             m_code, m_task, m_roleBadge, m_availabilityBadge, m_stateBadge })
        flow->addWidget(part);
    texts->addWidget(line);
    header->addLayout(texts, 1);
    auto *edit = new QPushButton(u"Düzenle"_s, content);
    edit->setObjectName(u"employeeEditButton"_s);
    edit->setAutoDefault(false);
    edit->setIcon(materialIcon(u"edit", QColor::fromRgba(palette::teal), 18));
    setButtonVariant(edit, ButtonVariant::Outlined);
    connect(edit, &QPushButton::clicked, this, &EmployeeDetailPage::edit);
    header->addWidget(edit, 0, Qt::AlignTop);
    layout->addLayout(header);

    m_tabs = new QTabWidget(content);
    m_tabs->setObjectName(u"employeeTabs"_s);
    m_tabs->setAccessibleName(u"Personel sekmeleri"_s);
    // Eight titles can be wider than the page. With scroll buttons the bar does not force the page
    // to their full width.
    m_tabs->setUsesScrollButtons(true);
    m_tabs->tabBar()->setExpanding(false);
    // The loop must run upwards: each fieldsTab() call appends its card to m_cards, so card i
    // lands at index i.
    for (int i = 0; i < tabTitles().size(); ++i)
        m_tabs->addTab(
            i < cardTitles().size() ? fieldsTab(i) : placeholder(tabTitles()[i]), tabTitles()[i]);
    layout->addWidget(m_tabs, 1);
    return content;
}

// Besides returning the scroll area, it appends the still empty card to m_cards, where
// showEmployee() looks for it. It must run once for each card, in the order of cardTitles().
QWidget *EmployeeDetailPage::fieldsTab(int card)
{
    auto *scroll = new QScrollArea;
    // Lets the holder follow the width of the viewport, so long values wrap instead of being cut
    // off at the holder's first size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    auto *holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 12, 0, 12);
    auto *frame = new QFrame(holder);
    frame->setObjectName(u"detailCard"_s);
    frame->setProperty("cardTitle", cardTitles()[card]);
    setCardStyle(frame);
    frame->setMaximumWidth(kMaxCardWidth);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(20, 16, 20, 16);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    // The alignment leaves the card at the top with the height of its rows instead of stretching
    // it down the tab.
    holderLayout->addWidget(frame, 1, Qt::AlignTop | Qt::AlignHCenter);
    scroll->setWidget(holder);
    m_cards.append(frame);
    return scroll;
}

void EmployeeDetailPage::refresh()
{
    // The guarded pointer turns null when the controller is destroyed; the page then falls back to
    // the missing pane, without a spinner.
    const std::optional<Employee> employee
        = m_controller ? m_controller->byId(m_employeeId) : std::nullopt;
    if (!employee) {
        m_missing->setLoading(m_controller && m_controller->isLoading());
        m_stack->setCurrentWidget(m_missing);
        return;
    }
    showEmployee(*employee);
    m_stack->setCurrentWidget(m_content);
}

// Called by refresh() after the record was found, so m_controller is not null here and is used
// without a test.
void EmployeeDetailPage::showEmployee(const Employee &employee)
{
    const QColor teal = QColor::fromRgba(palette::teal);
    setScreenText(m_name, employee.fullName());
    setScreenText(m_code, employee.employeeCode());
    setScreenText(m_task, taskOf(employee));
    m_task->setVisible(!taskOf(employee).isEmpty());
    m_roleBadge->setState(employeeRoleLabel(employee.role()), teal);
    m_availabilityBadge->setState(employeeAvailabilityLabel(employee.availability()), teal);
    m_stateBadge->setState(employee.stateLabel(), teal);

    const QString availability = employeeAvailabilityLabel(employee.availability());
    showPairs(m_cards[0], cardTitles()[0],
        { { u"Ad soyad"_s, employee.fullName() }, { u"Personel kodu"_s, employee.employeeCode() },
            { u"Görev"_s, employee.jobTitle() }, { u"Departman"_s, employee.department() },
            { u"Rol"_s, employeeRoleLabel(employee.role()) }, { u"Telefon"_s, employee.phone() },
            { u"Alternatif telefon"_s, employee.alternativePhone() },
            { u"E-posta"_s, employee.email() }, { u"Müsaitlik"_s, availability },
            { u"Personel kaydı"_s, employee.stateLabel() }, { u"Notlar"_s, employee.notes() } });

    // An id that the controller does not know gives no row, and an archived skill keeps its row
    // with another text. Three ids, one unknown and one archived, give two rows. Without skills
    // the card shows its heading alone.
    Pairs skills;
    for (const QString &id : employee.skillIds()) {
        if (const std::optional<EmployeeSkill> skill = m_controller->skillById(id))
            skills.append({ skill->name(),
                skill->isArchived() ? u"Arşiv · geçmiş ilişki korunuyor"_s
                                    : u"Atanmış uzmanlık"_s });
    }
    showPairs(m_cards[1], cardTitles()[1], skills);

    Pairs teams;
    for (const Team &team : m_controller->teamsFor(employee))
        teams.append({ team.name(), u"Aktif üye"_s });
    showPairs(m_cards[2], cardTitles()[2], teams);

    showPairs(m_cards[3], cardTitles()[3],
        { { u"Çalışma günleri"_s, workingDaysText(employee.workingDays()) },
            { u"Çalışma saatleri"_s, employee.workingHours() },
            { u"İşe giriş"_s, dateText(employee.employmentStartDate()) },
            { u"İşten ayrılış"_s, dateText(employee.employmentEndDate()) },
            { u"Müsaitlik"_s, availability } });
}

// Does nothing when the page does not stand in a navigator.
void EmployeeDetailPage::goBack()
{
    if (PageNavigator *navigator = PageNavigator::of(this))
        navigator->pop();
}

// Hands over the id, not the values on screen, so the form does not depend on what this page drew
// last.
void EmployeeDetailPage::edit()
{
    openEmployeeForm(this, m_controller, m_employeeId);
}

} // namespace tavrino
