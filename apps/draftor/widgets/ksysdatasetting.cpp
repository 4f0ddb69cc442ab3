/*
 * Builds the system settings dialog: a list of four page titles beside a stack that at first holds
 * empty placeholders. A page is built the first time it is shown, after its page object's Init
 * from the shared setting, and it then takes its placeholder's place. On OK, every built page is
 * read back into its page object, and the pattern and other pages are validated. Only when both
 * pass does each built page apply itself to the setting. Pages never opened are not read, checked
 * or applied.
 */
#include "apps/draftor/widgets/ksysdatasetting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/widgets/controls/kcolorbutton.h"
#include "core/model/registry/ksystemsetting.h"
#include "apps/draftor/widgets/draftordialogbuttons.h"
#include "platform/widgets/kcontrolid.h"

namespace {
// The page starts without a parent and gets one when it is inserted into the stack.
QWidget* NewPage(int id, const char* title) {
    auto* page = new QWidget;
    SetControlId(page, id);
    page->setWindowTitle(QString::fromUtf8(title));
    return page;
}

QLineEdit* NewEdit(int id, const std::string& text, QWidget* parent) {
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    SetControlId(edit, id);
    return edit;
}

QCheckBox* NewCheck(int id, const char* caption, bool checked, QWidget* parent) {
    auto* check = new QCheckBox(QString::fromUtf8(caption), parent);
    SetControlId(check, id);
    check->setChecked(checked);
    return check;
}

// An out-of-range selection leaves no item chosen instead of being clamped: selected 5 with 3
// items gives index -1.
QComboBox* NewDropList(int id, std::span<const char* const> items, int selected, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    SetControlId(combo, id);
    for (const char* item : items) {
        combo->addItem(QString::fromUtf8(item));
    }
    combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : -1);
    return combo;
}

// A missing control reads as an empty string, and in Checked as unchecked, so reading a page never
// stops on an absent id.
std::string Text(const QWidget* page, int id) {
    const auto* edit = FindControl<QLineEdit>(page, id);
    return edit ? edit->text().toStdString() : std::string();
}

bool Checked(const QWidget* page, int id) {
    const auto* check = FindControl<QCheckBox>(page, id);
    return check && check->isChecked();
}
}  // namespace

KSysDataSetting::KSysDataSetting(KSystemSetting& setting, QWidget* parent)
    : KBaseDialog(parent), m_setting(setting) {
    setWindowTitle(QString::fromUtf8(kTitle));
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::fromUtf8(kPageListName));
    m_list->setFixedWidth(110);
    m_stack = new QStackedWidget(this);
    const char* titles[kPageCount] = {KSysColorPage::kTitle, KSysPatternPage::kTitle,
                                      KSysPathPage::kTitle, KSysOtherPage::kTitle};
    for (int i = 0; i < kPageCount; ++i) {
        m_list->addItem(QString::fromUtf8(titles[i]));
        // The placeholders keep one slot per page, so stack index i matches list row i before any
        // page is built.
        m_placeholders[static_cast<size_t>(i)] = new QWidget(m_stack);
        m_stack->addWidget(m_placeholders[static_cast<size_t>(i)]);
    }
    // This is connected before the setCurrentRow(0) at the end of the constructor, so the first
    // page is built through ShowPage.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { ShowPage(row); });

    const auto [ok, cancel] = MakeDialogButtons(*this);

    auto* top = new QHBoxLayout;
    top->addWidget(m_list);
    top->addWidget(m_stack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(560, 360);
    m_list->setCurrentRow(0);
}

void KSysDataSetting::ShowPage(int index) {
    // Row -1 comes when the list has no current row, and it is ignored along with any other
    // out-of-range row.
    if (index < 0 || index >= kPageCount) {
        return;
    }
    QWidget*& page = m_pages[static_cast<size_t>(index)];
    if (!page) {
        switch (index) {
        case 0: page = BuildColorPage(); break;
        case 1: page = BuildPatternPage(); break;
        case 2: page = BuildPathPage(); break;
        default: page = BuildOtherPage(); break;
        }
        QWidget* placeholder = m_placeholders[static_cast<size_t>(index)];
        // The page goes in first, at the placeholder's index, which pushes the placeholder one
        // slot down. The placeholder's removal then leaves the page at the same index. The
        // placeholder is deleted later, once control is back in the event loop.
        m_stack->insertWidget(index, page);
        m_stack->removeWidget(placeholder);
        placeholder->deleteLater();
    }
    m_stack->setCurrentWidget(page);
    // Calling setCurrentRow raises currentRowChanged and so calls ShowPage again. The guard stops
    // that second pass, and it still moves the list when ShowPage is called from accept.
    if (m_list->currentRow() != index) {
        m_list->setCurrentRow(index);
    }
}

int KSysDataSetting::GetCurrentPage() const {
    return m_list->currentRow();
}

QWidget* KSysDataSetting::BuildColorPage() {
    m_color.Init(m_setting);
    QWidget* page = NewPage(KSysColorPage::kTemplate, KSysColorPage::kTitle);
    auto* grid = new QGridLayout(page);
    int i = 0;
    for (const KSysColorPage::Button& button : KSysColorPage::Buttons()) {
        // Three colors go on each row, with the label in an even column and the button in the next
        // one. Button 4 goes on row 1, in columns 2 and 3.
        grid->addWidget(new QLabel(QString::fromUtf8(button.caption), page), i / 3, (i % 3) * 2);
        grid->addWidget(new KColorButton(button.id, m_color.GetColor(i), page), i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* KSysDataSetting::BuildPatternPage() {
    m_pattern.Init(m_setting);
    QWidget* page = NewPage(KSysPatternPage::kTemplate, KSysPatternPage::kTitle);
    auto* grid = new QGridLayout(page);
    auto* colors = new QHBoxLayout;
    colors->addWidget(new QLabel(QStringLiteral("放码色"), page));
    for (size_t i = 0; i < m_pattern.gradeColors.size(); ++i) {
        // The ids run on from kFirstGradeColorId, one per grade color, and ReadControls finds the
        // buttons again by the same ids.
        colors->addWidget(new KColorButton(KSysPatternPage::kFirstGradeColorId + static_cast<int>(i),
                                                 m_pattern.gradeColors[i], page));
    }
    grid->addLayout(colors, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("内部省类型"), page), 1, 0);
    grid->addWidget(NewDropList(KSysPatternPage::kInnerMarkId, KSysPatternPage::InnerMarkTypes(),
                                m_pattern.innerMarkType, page), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("外部省类型"), page), 1, 2);
    grid->addWidget(NewDropList(KSysPatternPage::kOuterNotchId, KSysPatternPage::OuterNotchTypes(),
                                m_pattern.outerNotchType, page), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("缺省放缝值"), page), 2, 0);
    grid->addWidget(NewEdit(KSysPatternPage::kSewWidthId, m_pattern.sewWidth, page), 2, 1);
    int i = 0;
    for (const KSysPatternPage::Check& check : KSysPatternPage::Checks()) {
        // Two checks go on each row from row 3, and each spans two columns. Check 3 lands on row
        // 4, column 2.
        grid->addWidget(NewCheck(check.id, check.caption, m_pattern.checks[static_cast<size_t>(i)], page),
                        3 + i / 2, (i % 2) * 2, 1, 2);
        ++i;
    }
    grid->setRowStretch(6, 1);
    return page;
}

QWidget* KSysDataSetting::BuildPathPage() {
    m_path.Init(m_setting);
    QWidget* page = NewPage(KSysPathPage::kTemplate, KSysPathPage::kTitle);
    auto* grid = new QGridLayout(page);
    int row = 0;
    for (const KSysPathPage::Row& entry : KSysPathPage::Rows()) {
        grid->addWidget(new QLabel(QString::fromUtf8(entry.caption), page), row, 0);
        QLineEdit* edit = NewEdit(entry.editId, m_path.folders[static_cast<size_t>(row)], page);
        grid->addWidget(edit, row, 1);
        auto* browse = new QPushButton(QStringLiteral("..."), page);
        SetControlId(browse, entry.browseId);
        browse->setFixedWidth(32);
        // The typed text is stored first so that Browse starts from it. The edit takes the result
        // only when Browse returns true.
        connect(browse, &QPushButton::clicked, this, [this, edit, row] {
            m_path.folders[static_cast<size_t>(row)] = edit->text().toStdString();
            if (m_path.Browse(row)) {
                edit->setText(QString::fromStdString(m_path.folders[static_cast<size_t>(row)]));
            }
        });
        grid->addWidget(browse, row, 2);
        ++row;
    }
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* KSysDataSetting::BuildOtherPage() {
    m_other.Init(m_setting);
    QWidget* page = NewPage(KSysOtherPage::kTemplate, KSysOtherPage::kTitle);
    auto* grid = new QGridLayout(page);
    int i = 0;
    for (const KSysOtherPage::Check& check : KSysOtherPage::Checks()) {
        // One check goes on each row, spanning all three columns, and the interval row follows the
        // last check.
        grid->addWidget(NewCheck(check.id, check.caption, m_other.checks[static_cast<size_t>(i)], page), i, 0, 1, 3);
        ++i;
    }
    grid->addWidget(new QLabel(QStringLiteral("自动保存时间"), page), i, 0);
    grid->addWidget(NewEdit(KSysOtherPage::kIntervalId, m_other.interval, page), i, 1);
    grid->addWidget(new QLabel(QStringLiteral("分钟"), page), i, 2);
    grid->setRowStretch(i + 1, 1);
    return page;
}

void KSysDataSetting::ReadControls() {
    // Only built pages are read, each in the order its own page created the controls.
    if (const QWidget* page = m_pages[0]) {
        int i = 0;
        for (const KSysColorPage::Button& button : KSysColorPage::Buttons()) {
            if (const auto* picker = FindControl<KColorButton>(page, button.id)) {
                m_color.SetColor(i, picker->GetColor());
            }
            ++i;
        }
    }
    if (const QWidget* page = m_pages[1]) {
        for (size_t i = 0; i < m_pattern.gradeColors.size(); ++i) {
            const int id = KSysPatternPage::kFirstGradeColorId + static_cast<int>(i);
            if (const auto* picker = FindControl<KColorButton>(page, id)) {
                m_pattern.gradeColors[i] = picker->GetColor();
            }
        }
        m_pattern.innerMarkType = FindControl<QComboBox>(page, KSysPatternPage::kInnerMarkId)->currentIndex();
        m_pattern.outerNotchType = FindControl<QComboBox>(page, KSysPatternPage::kOuterNotchId)->currentIndex();
        m_pattern.sewWidth = Text(page, KSysPatternPage::kSewWidthId);
        int i = 0;
        for (const KSysPatternPage::Check& check : KSysPatternPage::Checks()) {
            m_pattern.checks[static_cast<size_t>(i++)] = Checked(page, check.id);
        }
    }
    if (const QWidget* page = m_pages[2]) {
        int row = 0;
        for (const KSysPathPage::Row& entry : KSysPathPage::Rows()) {
            m_path.folders[static_cast<size_t>(row++)] = Text(page, entry.editId);
        }
    }
    if (const QWidget* page = m_pages[3]) {
        m_other.interval = Text(page, KSysOtherPage::kIntervalId);
        int i = 0;
        for (const KSysOtherPage::Check& check : KSysOtherPage::Checks()) {
            m_other.checks[static_cast<size_t>(i++)] = Checked(page, check.id);
        }
    }
}

void KSysDataSetting::accept() {
    ReadControls();
    // Every number first, so a refused page leaves the record untouched.
    if (m_pages[1] && !m_pattern.Validate()) {
        // On a refused page the dialog stays open, and that page is shown.
        ShowPage(1);
        return;
    }
    if (m_pages[3] && !m_other.Validate()) {
        ShowPage(3);
        return;
    }
    // The color and path pages have no validation step here. Every built page is applied in page
    // order.
    if (m_pages[0]) {
        m_color.Apply(m_setting);
    }
    if (m_pages[1]) {
        m_pattern.Apply(m_setting);
    }
    if (m_pages[2]) {
        m_path.Apply(m_setting);
    }
    if (m_pages[3]) {
        m_other.Apply(m_setting);
    }
    KBaseDialog::accept();
}
