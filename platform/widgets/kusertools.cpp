/*
 * Makes the user's outside programs into commands of a command table and keeps them in the
 * settings. The constructor reads the "UserTools" array into a KUserToolList, makes sure the entry
 * command and one command per tool slot exist, and gives each of them a handler. Every edit goes
 * to the list first. Only when the list accepts it does Update redo the actions and the drop-down,
 * and Save rewrite the group. The drop-down is made here, hung on the entry action, and taken off
 * it again before it is deleted.
 */
#include "platform/widgets/kusertools.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QSettings>

#include <utility>

#include "platform/ui/kprompt.h"
#include "platform/widgets/kcommandtable.h"

namespace {
constexpr const char* kGroup = "UserTools";

QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

KUserTools::KUserTools(KCommandTable& commands, QString organization, QString application)
    : m_commands(commands), m_organization(std::move(organization)), m_application(std::move(application)),
      m_menu(new QMenu) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, m_application);
    // The count is 0 when the group is missing, so a first start has no tools.
    const int count = settings.beginReadArray(QString::fromUtf8(kGroup));
    std::vector<KUserTool> tools;
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        tools.push_back({settings.value(QStringLiteral("MenuText")).toString().toStdString(),
                         settings.value(QStringLiteral("Command")).toString().toStdString(),
                         settings.value(QStringLiteral("Arguments")).toString().toStdString(),
                         settings.value(QStringLiteral("Folder")).toString().toStdString()});
    }
    settings.endArray();
    m_list.SetTools(std::move(tools));

    // An entry command already in the table is reused, and only gets the handler and menu below.
    QAction* entry = m_commands.Find(KUserToolList::kEntryCommand);
    if (!entry) {
        entry = m_commands.Add(KUserToolList::kEntryCommand, QString::fromUtf8(kEntryText));
    }
    // Run from a menu or a key, the entry offers the tools where the pointer is.
    m_commands.SetHandler(KUserToolList::kEntryCommand, [this] { m_menu->popup(QCursor::pos()); });
    entry->setMenu(m_menu);
    // Every slot up to kMaxTools gets a command now, used or not, so Update can take each slot's
    // action from Find without a null check.
    for (int i = 0; i < KUserToolList::kMaxTools; ++i) {
        const unsigned id = KUserToolList::CommandOf(i);
        if (!m_commands.Find(id)) {
            m_commands.Add(id, QString());
        }
        // The index is captured, not the tool: after a Move the command runs whatever tool then
        // sits in that slot.
        m_commands.SetHandler(id, [this, i] { Run(i); });
    }
    Update();
}

KUserTools::~KUserTools() {
    // The entry action stays in the table after this object is gone, so it must not keep pointing
    // at the deleted menu.
    if (QAction* entry = m_commands.Find(KUserToolList::kEntryCommand)) {
        entry->setMenu(nullptr);
    }
    delete m_menu;
}

int KUserTools::Add(KUserTool tool) {
    const int index = m_list.Add(std::move(tool));
    // A negative index means the list refused the tool; then neither the commands nor the settings
    // change.
    if (index >= 0) {
        Update();
        Save();
    }
    return index;
}

bool KUserTools::Remove(int index) {
    if (!m_list.Remove(index)) {
        return false;
    }
    Update();
    Save();
    return true;
}

bool KUserTools::Set(int index, KUserTool tool) {
    if (!m_list.Set(index, std::move(tool))) {
        return false;
    }
    Update();
    Save();
    return true;
}

bool KUserTools::Move(int index, int step) {
    if (!m_list.Move(index, step)) {
        return false;
    }
    Update();
    Save();
    return true;
}

bool KUserTools::Run(int index) const {
    const KUserTool* tool = m_list.Find(index);
    if (!tool) {
        return false;
    }
    const QString program = Q(tool->command).trimmed();
    const QStringList arguments = QProcess::splitCommand(Q(tool->arguments));
    const QString folder = tool->initialFolder.empty() ? QDir::currentPath() : Q(tool->initialFolder);
    // Quoting keeps words together, as '"a b" c' gives the two arguments 'a b' and 'c'. A blank
    // command fails without any attempt to start it.
    if (program.isEmpty() || !QProcess::startDetached(program, arguments, folder)) {
        KPrompt::Message(std::string(kCannotRun) + "\n" + tool->command, std::string(),
                         KPrompt::IconEnum::Warning);
        return false;
    }
    return true;
}

std::vector<unsigned> KUserTools::GetCommands() const {
    std::vector<unsigned> ids{KUserToolList::kEntryCommand};
    for (int i = 0; i < m_list.GetCount(); ++i) {
        ids.push_back(KUserToolList::CommandOf(i));
    }
    return ids;
}

// A command without a tool is hidden, and so is its button: a tool defined
// again shows on the bars it was put on.
void KUserTools::Update() {
    // The drop-down is rebuilt in slot order and holds only the slots that have a tool.
    m_menu->clear();
    for (int i = 0; i < KUserToolList::kMaxTools; ++i) {
        QAction* action = m_commands.Find(KUserToolList::CommandOf(i));
        const KUserTool* tool = m_list.Find(i);
        const QString text = tool ? Q(tool->menuText) : QString();
        action->setText(text);
        action->setIconText(text);
        action->setToolTip(text);
        action->setStatusTip(text);
        action->setVisible(tool != nullptr);
        action->setEnabled(tool != nullptr);
        if (tool) {
            m_menu->addAction(action);
        }
    }
    m_commands.Find(KUserToolList::kEntryCommand)->setEnabled(m_list.GetCount() > 0);
}

void KUserTools::Save() const {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, m_application);
    // The group is removed first, or an earlier, longer list would leave its higher entries
    // behind: 5 saved tools cut to 3 would keep entries 4 and 5.
    settings.remove(QString::fromUtf8(kGroup));
    settings.beginWriteArray(QString::fromUtf8(kGroup), m_list.GetCount());
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const KUserTool& tool = *m_list.Find(i);
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("MenuText"), Q(tool.menuText));
        settings.setValue(QStringLiteral("Command"), Q(tool.command));
        settings.setValue(QStringLiteral("Arguments"), Q(tool.arguments));
        settings.setValue(QStringLiteral("Folder"), Q(tool.initialFolder));
    }
    settings.endArray();
}
