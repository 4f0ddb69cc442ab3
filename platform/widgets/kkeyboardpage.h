#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "platform/widgets/ktoolbarset.h"

class KChordEdit;
class KKeyboardManager;
class QLabel;
class QListWidget;
class QPushButton;

// "键盘": a command picked by category, its keys, a new key pressed into the
// field (with the command that already holds it), assigning it, removing a
// key and resetting all keys, once the user said yes to it.
class KKeyboardPage : public QWidget {
public:
    static constexpr const char* kAllCommands = "所有命令";
    static constexpr const char* kHeldBy = "已指定给: ";
    static constexpr const char* kUnassigned = "未指定";
    static constexpr const char* kResetQuestion = "是否重置全部快捷键?";
    static constexpr const char* kResetCaption = "全部重置";

    // The manager is not owned and outlives the page; categories gives the
    // commands offered, text a command's name.
    KKeyboardPage(KKeyboardManager& keys, std::function<std::vector<KToolBarSet::Category>()> categories,
                  std::function<QString(unsigned id)> text, QWidget* parent = nullptr);
    ~KKeyboardPage() override;

private:
    std::vector<KToolBarSet::Category> Categories() const;
    void FillCommands();
    void FillKeys();
    void UpdateHolder();
    unsigned SelectedCommand() const;

    KKeyboardManager& m_keys;
    std::function<std::vector<KToolBarSet::Category>()> m_categories;
    std::function<QString(unsigned id)> m_text;
    QListWidget* m_categoryList = nullptr;
    QListWidget* m_commands = nullptr;
    QListWidget* m_current = nullptr;
    KChordEdit* m_newKey = nullptr;
    QLabel* m_holder = nullptr;
    QPushButton* m_assign = nullptr;
    QPushButton* m_remove = nullptr;
};
