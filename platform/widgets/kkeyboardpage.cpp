/*
 * Shows the categories from Categories(), the commands of the chosen category, and the chosen
 * command's keys. Each list's selection refills the next one: FillCommands, then FillKeys, then
 * UpdateHolder. Every change goes through KKeyboardManager, which updates the actions and saves;
 * the page then only reads the keys back. Each command item carries its id in UserRole data, read
 * back by SelectedCommand, which gives 0 with nothing selected; 0 keeps 指定 and 删除 disabled.
 */
#include "platform/widgets/kkeyboardpage.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "platform/ui/kprompt.h"
#include "platform/widgets/kchordedit.h"
#include "platform/widgets/kkeyboardmanager.h"

namespace {
template <class T>
T* Named(T* control, const char* name) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}
}  // namespace

KKeyboardPage::KKeyboardPage(KKeyboardManager& keys, std::function<std::vector<KToolBarSet::Category>()> categories,
                             std::function<QString(unsigned id)> text, QWidget* parent)
    : QWidget(parent), m_keys(keys), m_categories(std::move(categories)), m_text(std::move(text)) {
    m_categoryList = Named(new QListWidget(this), "KeyCategories");
    m_commands = Named(new QListWidget(this), "KeyCommands");
    m_current = Named(new QListWidget(this), "CurrentKeys");
    m_newKey = Named(new KChordEdit(this), "NewKey");
    m_holder = Named(new QLabel(this), "KeyHolder");
    m_assign = Named(new QPushButton(QStringLiteral("指定"), this), "AssignKey");
    m_remove = Named(new QPushButton(QStringLiteral("删除"), this), "RemoveKey");
    auto* reset = Named(new QPushButton(QStringLiteral("全部重置"), this), "ResetAllKeys");

    auto* keyColumn = new QVBoxLayout;
    keyColumn->addWidget(new QLabel(QStringLiteral("当前键")));
    keyColumn->addWidget(m_current);
    keyColumn->addWidget(new QLabel(QStringLiteral("按新快捷键")));
    keyColumn->addWidget(m_newKey);
    keyColumn->addWidget(m_holder);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_assign);
    buttons->addWidget(m_remove);
    buttons->addWidget(reset);
    buttons->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("类别")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("命令")), 0, 1);
    grid->addWidget(m_categoryList, 1, 0);
    grid->addWidget(m_commands, 1, 1);
    grid->addLayout(keyColumn, 1, 2);
    grid->addLayout(buttons, 1, 3);

    for (const KToolBarSet::Category& category : Categories()) {
        m_categoryList->addItem(category.name);
    }
    // FillCommands rebuilds the categories each time, so a key assigned since the page opened
    // shows its command under 所有命令.
    connect(m_categoryList, &QListWidget::currentRowChanged, this, [this] { FillCommands(); });
    connect(m_commands, &QListWidget::currentRowChanged, this, [this] { FillKeys(); });
    connect(m_current, &QListWidget::currentRowChanged, this,
            [this](int row) { m_remove->setEnabled(row >= 0 && SelectedCommand() != 0); });
    // The field tells of a key as it is pressed, so 指定 is ready for the
    // next click.
    connect(m_newKey, &QKeySequenceEdit::keySequenceChanged, this, [this] { UpdateHolder(); });
    // A button that is disabled under the focus hands it on down the page,
    // to 全部重置 at last; so the focus goes where the next key belongs
    // before the button is disabled.
    connect(m_assign, &QPushButton::clicked, this, [this] {
        if (m_keys.Assign(SelectedCommand(), m_newKey->keySequence())) {
            m_newKey->setFocus();
            // Clearing the field emits keySequenceChanged, which runs UpdateHolder; FillKeys then
            // refreshes the key list.
            m_newKey->clear();
            FillKeys();
        }
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        const int row = m_current->currentRow();
        const QList<QKeySequence> keys = m_keys.GetKeys(SelectedCommand());
        // Rows follow the order of GetKeys because FillKeys lists the keys in that order; the
        // bounds test covers a list and a manager that disagree.
        if (row >= 0 && row < keys.size() && m_keys.Remove(SelectedCommand(), keys[row])) {
            m_current->setFocus();
            FillKeys();
        }
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        // Declining leaves every key as it is.
        if (!KPrompt::Ask(kResetQuestion, kResetCaption)) return;
        m_keys.ResetAll();
        FillKeys();
    });
    // Moving from no row to row 0 emits currentRowChanged, which fills the commands; the FillKeys
    // call then sets the key column and buttons even if no signal arrived.
    m_categoryList->setCurrentRow(0);
    FillKeys();
}

// The field tells of its key when it loses the focus, which it does while a
// page that is a window of its own is being destroyed, past its own part.
KKeyboardPage::~KKeyboardPage() { m_newKey->disconnect(this); }

// The program's categories, then every command of them and every command
// holding a key, so that each key can be found.
std::vector<KToolBarSet::Category> KKeyboardPage::Categories() const {
    // With no callback, only the all-commands category is shown.
    std::vector<KToolBarSet::Category> categories = m_categories ? m_categories() : std::vector<KToolBarSet::Category>{};
    KToolBarSet::Category all{QString::fromUtf8(kAllCommands), m_keys.GetIdsWithKeys()};
    for (const KToolBarSet::Category& category : categories) {
        all.ids.insert(all.ids.end(), category.ids.begin(), category.ids.end());
    }
    // Sorting and then unique drop commands listed more than once. For example, category ids {5,3}
    // and {3, separator} with key holder {7} give {3,5,7} once the separator is erased.
    std::ranges::sort(all.ids);
    all.ids.erase(std::unique(all.ids.begin(), all.ids.end()), all.ids.end());
    std::erase(all.ids, KToolBarSet::kSeparator);
    categories.push_back(std::move(all));
    return categories;
}

void KKeyboardPage::FillCommands() {
    // Blocked so clearing does not run FillKeys while the list is half built; FillKeys runs once
    // at the end instead.
    const QSignalBlocker quiet(m_commands);
    m_commands->clear();
    const std::vector<KToolBarSet::Category> categories = Categories();
    const int row = m_categoryList->currentRow();
    if (row >= 0 && row < static_cast<int>(categories.size())) {
        for (const unsigned id : categories[static_cast<size_t>(row)].ids) {
            // Without a name callback, the id itself is shown.
            auto* item = new QListWidgetItem(m_text ? m_text(id) : QString::number(id), m_commands);
            item->setData(Qt::UserRole, id);
        }
    }
    FillKeys();
}

void KKeyboardPage::FillKeys() {
    // Blocked for the same reason; after the refill no key row is selected, hence 删除 is disabled
    // below.
    const QSignalBlocker quiet(m_current);
    m_current->clear();
    const unsigned id = SelectedCommand();
    for (const QKeySequence& key : m_keys.GetKeys(id)) {
        m_current->addItem(key.toString(QKeySequence::NativeText));
    }
    m_remove->setEnabled(false);
    UpdateHolder();
}

void KKeyboardPage::UpdateHolder() {
    const QKeySequence key = m_newKey->keySequence();
    // HolderOf gives 0 for an empty key, so this line cannot tell "no key" from "unassigned"; the
    // tests below check the key first.
    const unsigned holder = m_keys.HolderOf(key);
    if (key.isEmpty()) {
        m_holder->clear();
    } else if (holder == 0) {
        m_holder->setText(QString::fromUtf8(kUnassigned));
    } else {
        m_holder->setText(QString::fromUtf8(kHeldBy) + (m_text ? m_text(holder) : QString::number(holder)));
    }
    // Disabled when the selected command already holds the key, since assigning it would change
    // nothing.
    m_assign->setEnabled(!key.isEmpty() && SelectedCommand() != 0 && holder != SelectedCommand());
}

unsigned KKeyboardPage::SelectedCommand() const {
    const QListWidgetItem* item = m_commands->currentItem();
    // 0 means no command is selected.
    return item ? item->data(Qt::UserRole).toUInt() : 0;
}
