/*
 * Builds the customising dialog around a KCustomizePresenter. The bars page turns each click into
 * a presenter call and then refills the affected lists from the presenter, which reads the bar set
 * anew each time. The chosen bar is held twice, as the presenter's selected bar and as the bar
 * list's current row; the bar list's row signal keeps the two in step, and FillBars blocks that
 * signal while it rebuilds. The keyboard and tools pages are added only when the program passes
 * them.
 */
#include "platform/widgets/kcustomizedialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogrunner.h"
#include "platform/widgets/kimageeditordialog.h"
#include "platform/widgets/kkeyboardpage.h"
#include "platform/widgets/kuserimages.h"
#include "platform/widgets/kusertoolspage.h"

namespace {
// The button is found by its object name, a word rather than a numeric id.
QPushButton* AddButton(QVBoxLayout* column, const char* name, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(QString::fromUtf8(name));
    column->addWidget(button);
    return button;
}
}  // namespace

// The presenter is built before the body runs, because MakeBarsPage and the keyboard page's
// callbacks read from it.
KCustomizeDialog::KCustomizeDialog(KToolBarSet& bars, unsigned command, QWidget& window, KCustomizePages pages)
    : QDialog(&window), m_presenter(bars, pages.tools) {
    // The dialog is a child of the window, so FindControl on the window finds the open dialog by
    // the command that opened it.
    SetControlId(this, static_cast<int>(command));
    setWindowTitle(QStringLiteral("定制界面"));
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("Pages"));
    tabs->addTab(MakeBarsPage(pages.images), QStringLiteral("工具栏"));
    // The keyboard page gets callbacks rather than lists, so each time it asks it sees the
    // categories as they are then, user tools included.
    if (pages.keys) {
        tabs->addTab(new KKeyboardPage(
                         *pages.keys, [this] { return m_presenter.GetCategories(); },
                         [this](unsigned id) { return m_presenter.GetCommandText(id); }, tabs),
                     QStringLiteral("键盘"));
    }
    // Any change of tab refills the command list from the current category row, and GetCategories
    // rebuilds the tools category at each call.
    if (pages.tools) {
        tabs->addTab(new KUserToolsPage(*pages.tools, tabs), QStringLiteral("工具"));
        // A tool made or renamed shows among the commands.
        connect(tabs, &QTabWidget::currentChanged, this, [this] { FillCommands(); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
}

// The grid has labels on row 0 and the controls on row 1: categories in column 0, commands in 1,
// the add and remove column in 2, bars in 3, buttons in 4 and the bar edits in 5.
QWidget* KCustomizeDialog::MakeBarsPage(KUserImages* images) {
    auto* page = new QWidget(this);
    m_categories = new QListWidget(this);
    m_categories->setObjectName(QStringLiteral("Categories"));
    m_commands = new QListWidget(this);
    m_commands->setObjectName(QStringLiteral("Commands"));
    m_bars = new QListWidget(this);
    m_bars->setObjectName(QStringLiteral("Bars"));
    m_buttons = new QListWidget(this);
    m_buttons->setObjectName(QStringLiteral("Buttons"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Name"));

    auto* edits = new QVBoxLayout;
    QPushButton* add = AddButton(edits, "Add", "添加 >>");
    QPushButton* remove = AddButton(edits, "Remove", "<< 删除");
    QPushButton* up = AddButton(edits, "Up", "上移");
    QPushButton* down = AddButton(edits, "Down", "下移");
    QPushButton* reset = AddButton(edits, "Reset", "重置");
    edits->addStretch();
    auto* barEdits = new QVBoxLayout;
    barEdits->addWidget(m_name);
    QPushButton* newBar = AddButton(barEdits, "New", "新建工具栏");
    QPushButton* rename = AddButton(barEdits, "Rename", "重命名");
    QPushButton* deleteBar = AddButton(barEdits, "Delete", "删除工具栏");
    // Without user images there are no picture buttons, and Close follows Delete directly.
    if (images) {
        AddImageButtons(*barEdits, *images);
    }
    QPushButton* close = AddButton(barEdits, "Close", "关闭");
    barEdits->addStretch();

    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("类别")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("命令")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("工具栏")), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("按钮")), 0, 4);
    grid->addWidget(m_categories, 1, 0);
    grid->addWidget(m_commands, 1, 1);
    grid->addLayout(edits, 1, 2);
    grid->addWidget(m_bars, 1, 3);
    grid->addWidget(m_buttons, 1, 4);
    grid->addLayout(barEdits, 1, 5);

    // The rows follow the order of GetCategories, and FillCommands relies on this when it indexes
    // the categories by the current row.
    for (const KToolBarSet::Category& category : m_presenter.GetCategories()) {
        m_categories->addItem(category.name);
    }
    connect(m_categories, &QListWidget::currentRowChanged, this, [this] { FillCommands(); });
    // The row is turned into a bar id through the presenter's current bar list. A cleared list
    // (row -1) or a row out of range selects bar 0, which means none. The name edit shows only a
    // user bar's title, so Rename starts from it.
    connect(m_bars, &QListWidget::currentRowChanged, this, [this](int row) {
        const std::vector<unsigned> bars = m_presenter.GetBars();
        m_presenter.SelectBar(row >= 0 && row < static_cast<int>(bars.size()) ? bars[static_cast<size_t>(row)] : 0);
        m_name->setText(m_presenter.IsUserBar() ? m_presenter.GetBarTitle(m_presenter.GetSelectedBar()) : QString());
        FillButtons();
    });
    connect(add, &QPushButton::clicked, this, [this] {
        if (const unsigned command = SelectedCommand()) {
            // The command goes after the chosen button: with row 2 chosen it is inserted at index
            // 3. With no row chosen, -1 puts it at the end. A SelectedCommand of 0 means no
            // command is chosen, and nothing is added.
            m_presenter.AddButton(command, m_buttons->currentRow() < 0 ? -1 : m_buttons->currentRow() + 1);
            FillButtons();
        }
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // With no row chosen the index is -1; the presenter refuses it and the list is only
        // refilled.
        m_presenter.RemoveButton(m_buttons->currentRow());
        FillButtons();
    });
    // Refilling clears the current row, so the selection is set again to follow the moved button.
    // For example, row 1 moved down swaps rows 1 and 2 and leaves row 2 chosen.
    const auto move = [this](int step) {
        const int row = m_buttons->currentRow();
        if (m_presenter.MoveButton(row, step)) {
            FillButtons();
            m_buttons->setCurrentRow(row + step);
        }
    };
    connect(up, &QPushButton::clicked, this, [move] { move(-1); });
    connect(down, &QPushButton::clicked, this, [move] { move(1); });
    connect(reset, &QPushButton::clicked, this, [this] {
        m_presenter.ResetBar();
        FillButtons();
    });
    connect(newBar, &QPushButton::clicked, this, [this] {
        // NewBar makes the new bar the presenter's selected bar, and FillBars then finds it and
        // makes its row current.
        if (m_presenter.NewBar(m_name->text())) {
            FillBars();
        }
    });
    connect(rename, &QPushButton::clicked, this, [this] {
        if (m_presenter.RenameBar(m_name->text())) {
            FillBars();
        }
    });
    connect(deleteBar, &QPushButton::clicked, this, [this] {
        // The presenter's bar is reset to 0 first, so FillBars selects no row for it.
        if (m_presenter.DeleteBar()) {
            FillBars();
        }
    });
    // For a dialog made by Open, closing also deletes it.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Setting row 0 emits the row signal connected above, which fills the commands, so it must
    // come after that connect. FillBars then lists the bars with the presenter's bar still 0.
    m_categories->setCurrentRow(0);
    FillBars();
    return page;
}

// The chosen button's picture drawn on its grid, or taken away.
void KCustomizeDialog::AddImageButtons(QVBoxLayout& column, KUserImages& images) {
    QPushButton* draw = AddButton(&column, "EditImage", "编辑按钮图像...");
    QPushButton* clear = AddButton(&column, "ClearImage", "清除按钮图像");
    // The images are captured by reference; KCustomizePages requires them to outlive the dialog.
    connect(draw, &QPushButton::clicked, this, [this, &images] {
        const unsigned id = SelectedButton();
        if (id == 0) {
            return;
        }
        // The editor starts from the button's current picture, and the image changes only when the
        // editor is accepted. Running it through KDialogRunner lets a test's scripted runner drive
        // it.
        KImageEditorDialog editor(images.PictureOf(id), this);
        if (KDialogRunner::Exec(editor) == QDialog::Accepted) {
            images.SetImage(id, editor.GetImage());
        }
    });
    connect(clear, &QPushButton::clicked, this, [this, &images] {
        if (const unsigned id = SelectedButton()) {
            images.ClearImage(id);
        }
    });
}

// The pointer is only for the caller's use: WA_DeleteOnClose deletes the dialog on close, and the
// window, as its parent, deletes it if the window goes first.
KCustomizeDialog* KCustomizeDialog::Open(KToolBarSet& bars, unsigned command, QWidget& window,
                                         KCustomizePages pages) {
    auto* dialog = new KCustomizeDialog(bars, command, window, pages);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

// Each item keeps its command id under Qt::UserRole, which SelectedCommand reads back; the text is
// only for display. A row out of range leaves the list empty.
void KCustomizeDialog::FillCommands() {
    m_commands->clear();
    const int row = m_categories->currentRow();
    const std::vector<KToolBarSet::Category> categories = m_presenter.GetCategories();
    if (row < 0 || row >= static_cast<int>(categories.size())) {
        return;
    }
    for (const unsigned id : categories[static_cast<size_t>(row)].ids) {
        auto* item = new QListWidgetItem(m_presenter.GetCommandText(id), m_commands);
        item->setData(Qt::UserRole, id);
    }
}

// Selects the presenter's bar again after the list changed.
void KCustomizeDialog::FillBars() {
    // The selection is read before the list changes. clear() would otherwise emit a row change to
    // -1, and the row lambda would call SelectBar(0), losing the presenter's choice. The blocker
    // also stops setCurrentRow from reaching that lambda.
    const unsigned selected = m_presenter.GetSelectedBar();
    const QSignalBlocker blocker(m_bars);
    m_bars->clear();
    const std::vector<unsigned> bars = m_presenter.GetBars();
    for (size_t i = 0; i < bars.size(); ++i) {
        m_bars->addItem(m_presenter.GetBarTitle(bars[i]));
        if (bars[i] == selected) {
            m_bars->setCurrentRow(static_cast<int>(i));
        }
    }
    // The buttons are refilled here because the blocked signal did not do it.
    FillButtons();
}

void KCustomizeDialog::FillButtons() {
    m_buttons->clear();
    for (const unsigned id : m_presenter.GetButtons()) {
        // A 0 in a bar's list is shown as a separator.
        m_buttons->addItem(id == 0 ? QStringLiteral("----") : m_presenter.GetCommandText(id));
    }
}

unsigned KCustomizeDialog::SelectedCommand() const {
    const QListWidgetItem* item = m_commands->currentItem();
    return item ? item->data(Qt::UserRole).toUInt() : 0;
}

unsigned KCustomizeDialog::SelectedButton() const {
    const std::vector<unsigned> buttons = m_presenter.GetButtons();
    // The row indexes the presenter's current list, which matches the shown rows as long as
    // FillButtons ran after the last edit.
    const int row = m_buttons->currentRow();
    return row >= 0 && row < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(row)] : 0;
}
