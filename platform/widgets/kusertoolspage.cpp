/*
 * Builds the tools page over a KUserTools: the list of menu texts, the buttons that add, delete
 * and move tools, and four fields with browse buttons for the current tool. Each button calls a
 * KUserTools edit, and FillList then redraws the list and fields from the kept tools. Typing goes
 * through StoreFields straight into Set, so each keystroke is saved. FillList and FillFields block
 * signals while they write, so refilling never calls back into StoreFields or into a second
 * FillFields.
 */
#include "platform/widgets/kusertoolspage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/kfilechooser.h"
#include "platform/ui/kfolderchooser.h"
#include "platform/widgets/kusertools.h"

namespace {
template <class T>
T* Named(T* control, const char* name) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

// The field with its "..." button.
QWidget* WithBrowse(QLineEdit* field, QPushButton* browse) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    browse->setFixedWidth(30);
    layout->addWidget(browse);
    return row;
}
}  // namespace

KUserToolsPage::KUserToolsPage(KUserTools& tools, QWidget* parent) : QWidget(parent), m_tools(tools) {
    m_list = Named(new QListWidget(this), "ToolList");
    m_new = Named(new QPushButton(QStringLiteral("新建"), this), "NewTool");
    auto* remove = Named(new QPushButton(QStringLiteral("删除"), this), "DeleteTool");
    auto* up = Named(new QPushButton(QStringLiteral("上移"), this), "ToolUp");
    auto* down = Named(new QPushButton(QStringLiteral("下移"), this), "ToolDown");
    // The fields and browse buttons share one container, so FillFields can disable them all at
    // once.
    m_fields = new QWidget(this);
    m_text = Named(new QLineEdit(m_fields), "ToolText");
    m_command = Named(new QLineEdit(m_fields), "ToolCommand");
    m_arguments = Named(new QLineEdit(m_fields), "ToolArguments");
    m_folder = Named(new QLineEdit(m_fields), "ToolFolder");
    auto* browseCommand = Named(new QPushButton(QStringLiteral("..."), m_fields), "BrowseCommand");
    auto* browseFolder = Named(new QPushButton(QStringLiteral("..."), m_fields), "BrowseFolder");

    auto* form = new QFormLayout(m_fields);
    form->addRow(QStringLiteral("菜单文本:"), m_text);
    form->addRow(QStringLiteral("命令:"), WithBrowse(m_command, browseCommand));
    form->addRow(QStringLiteral("参数:"), m_arguments);
    form->addRow(QStringLiteral("初始目录:"), WithBrowse(m_folder, browseFolder));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_new);
    buttons->addWidget(remove);
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("菜单内容")));
    layout->addLayout(buttons);
    layout->addWidget(m_list);
    layout->addWidget(m_fields);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { FillFields(); });
    connect(m_new, &QPushButton::clicked, this, [this] {
        // A refused Add (negative index) leaves the page as it is. Otherwise the new tool is
        // selected with its text marked, so typing replaces it.
        const int index = m_tools.Add({KUserToolList::kNewToolText, {}, {}, {}});
        if (index >= 0) {
            FillList(index);
            m_text->setFocus();
            m_text->selectAll();
        }
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = m_list->currentRow();
        if (m_tools.Remove(row)) {
            // The same row stays selected, or the new last one. With 3 tools, removing row 2
            // selects min(2, 1) = 1. Removing the only tool selects -1, which empties and disables
            // the fields.
            FillList(std::min(row, m_tools.GetList().GetCount() - 1));
        }
    });
    const auto move = [this](int step) {
        const int row = m_list->currentRow();
        if (m_tools.Move(row, step)) {
            // The selection follows the moved tool, as row 2 moved up is then selected at row 1.
            FillList(row + step);
        }
    };
    connect(up, &QPushButton::clicked, this, [move] { move(-1); });
    connect(down, &QPushButton::clicked, this, [move] { move(1); });
    for (QLineEdit* field : {m_text, m_command, m_arguments, m_folder}) {
        connect(field, &QLineEdit::textChanged, this, [this] { StoreFields(); });
    }
    connect(browseCommand, &QPushButton::clicked, this, [this] {
        std::string path;
        // The chooser starts from the folder field. Setting the command text fires textChanged, so
        // the choice is stored as if it were typed.
        if (KFileChooser::Open("程序|*||", std::string(), m_folder->text().toStdString(), path)) {
            m_command->setText(QString::fromStdString(path));
        }
    });
    connect(browseFolder, &QPushButton::clicked, this, [this] {
        std::string folder;
        if (KFolderChooser::Choose("初始目录", m_folder->text().toStdString(), folder)) {
            m_folder->setText(QString::fromStdString(folder));
        }
    });
    FillList(m_tools.GetList().GetCount() > 0 ? 0 : -1);
}

void KUserToolsPage::FillList(int select) {
    {
        // Without the blocker, clear and setCurrentRow would fire currentRowChanged and fill the
        // fields in the middle of the rebuild; FillFields runs once below instead.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const KUserTool& tool : m_tools.GetList().GetTools()) {
            m_list->addItem(QString::fromStdString(tool.menuText));
        }
        m_list->setCurrentRow(select);
    }
    // New stays disabled once the list holds kMaxTools tools.
    m_new->setEnabled(m_tools.GetList().GetCount() < KUserToolList::kMaxTools);
    FillFields();
}

void KUserToolsPage::FillFields() {
    const KUserTool* tool = m_tools.GetList().Find(m_list->currentRow());
    // A default tool stands in when no row is current, so the fields show empty.
    const KUserTool none;
    const KUserTool& shown = tool ? *tool : none;
    const std::pair<QLineEdit*, const std::string*> fields[] = {
        {m_text, &shown.menuText}, {m_command, &shown.command}, {m_arguments, &shown.arguments},
        {m_folder, &shown.initialFolder}};
    for (const auto& [field, text] : fields) {
        // Unblocked, each setText would run StoreFields and save a mix of the new tool's first
        // fields and the old tool's other fields.
        const QSignalBlocker quiet(field);
        field->setText(QString::fromStdString(*text));
    }
    m_fields->setEnabled(tool != nullptr);
}

void KUserToolsPage::StoreFields() {
    const int row = m_list->currentRow();
    const KUserTool tool{m_text->text().toStdString(), m_command->text().toStdString(),
                         m_arguments->text().toStdString(), m_folder->text().toStdString()};
    if (m_tools.Set(row, tool)) {
        // Only the row's text changes, so the selection and the field's focus stay.
        m_list->item(row)->setText(m_text->text());
    }
}
