#pragma once

#include <QString>

#include "platform/ui/kusertoollist.h"

class KCommandTable;
class QAction;
class QMenu;

// The user's outside programs as commands of a main window: each tool's
// command runs its program, the entry command drops down the list of them.
// The list is kept in the "UserTools" group of the program's settings as
// soon as it changes.
class KUserTools {
public:
    static constexpr const char* kEntryText = "用户工具";
    static constexpr const char* kCannotRun = "无法运行外部程序:";

    // The table (not owned, outliving this) gets the commands; reads the
    // kept list.
    KUserTools(KCommandTable& commands, QString organization, QString application);
    ~KUserTools();
    KUserTools(const KUserTools&) = delete;
    KUserTools& operator=(const KUserTools&) = delete;

    const KUserToolList& GetList() const { return m_list; }
    // The edits of the list; each shows on the commands and is kept.
    int Add(KUserTool tool);
    bool Remove(int index);
    bool Set(int index, KUserTool tool);
    bool Move(int index, int step);

    // Starts the tool's program on its own, never through a shell: the
    // arguments split as the shell would quote them, in the tool's folder.
    // False (and the user told) when it could not start.
    bool Run(int index) const;
    // The entry command first, then the tools that exist.
    std::vector<unsigned> GetCommands() const;

private:
    void Update();
    void Save() const;

    KCommandTable& m_commands;
    QString m_organization;
    QString m_application;
    KUserToolList m_list;
    QMenu* m_menu;  // owned, the entry's drop-down
};
