#pragma once

#include <QWidget>

class KUserTools;
class QLineEdit;
class QListWidget;
class QPushButton;

// "工具": the user's outside programs, each with its menu text, command,
// arguments and initial folder; new, delete and the order. Every edit holds
// at once.
class KUserToolsPage : public QWidget {
public:
    // The tools are not owned and outlive the page.
    explicit KUserToolsPage(KUserTools& tools, QWidget* parent = nullptr);

private:
    void FillList(int select);
    void FillFields();
    void StoreFields();

    KUserTools& m_tools;
    QListWidget* m_list = nullptr;
    QLineEdit* m_text = nullptr;
    QLineEdit* m_command = nullptr;
    QLineEdit* m_arguments = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_new = nullptr;
    QWidget* m_fields = nullptr;
};
