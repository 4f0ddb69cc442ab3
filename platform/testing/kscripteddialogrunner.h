#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QTest>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/kdialogrunner.h"

// A dialog runner for tests: each dialog run gets the next script, which
// acts on the shown dialog (controls found with FindControl) and usually
// closes it; the result is the dialog's result at the end of the script. A
// dialog without a script is cancelled. Installs itself while it lives.
class KScriptedDialogRunner : public KDialogRunner {
public:
    using Script = std::function<void(QDialog&)>;

    KScriptedDialogRunner() : m_previous(Installed()) { Install(this); }
    ~KScriptedDialogRunner() override { Install(m_previous); }
    KScriptedDialogRunner(const KScriptedDialogRunner&) = delete;
    KScriptedDialogRunner& operator=(const KScriptedDialogRunner&) = delete;

    void Queue(Script script) { m_scripts.push_back(std::move(script)); }
    // Closes the next dialog with the result, touching nothing.
    void QueueResult(int result) {
        Queue([result](QDialog& dialog) { dialog.done(result); });
    }

    int Run(QDialog& dialog) override {
        m_titles.push_back(dialog.windowTitle().toStdString());
        if (m_scripts.empty()) {
            dialog.reject();
            return dialog.result();
        }
        Script script = std::move(m_scripts.front());
        m_scripts.pop_front();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        dialog.activateWindow();
        (void)QTest::qWaitForWindowActive(&dialog, 1000);
        script(dialog);
        QCoreApplication::sendPostedEvents();
        const int result = dialog.result();
        m_leftOpen.push_back(dialog.isVisible());
        dialog.hide();
        return result;
    }

    // The caption of every dialog run, in order.
    const std::vector<std::string>& Titles() const { return m_titles; }
    // For each scripted run: whether the script left the dialog open.
    const std::vector<bool>& LeftOpen() const { return m_leftOpen; }
    int Pending() const { return static_cast<int>(m_scripts.size()); }

private:
    KDialogRunner* m_previous;
    std::deque<Script> m_scripts;
    std::vector<std::string> m_titles;
    std::vector<bool> m_leftOpen;
};
