#pragma once

#include <QWidget>
#include <array>

#include "marker/dialogs/ksyssettingpage3presenter.h"

class QLineEdit;
class KMaker;

// The default folders, in the system setting sheet.
class KSysSettingPage3 : public QWidget {
public:
    // The controller is not owned and must outlive the page.
    explicit KSysSettingPage3(KMaker& maker, QWidget* parent = nullptr);

    void OnInitDialog();
    void OnOK();

private:
    KSysSettingPage3Presenter m_presenter;
    KMaker& m_maker;
    std::array<QLineEdit*, KSysSettingPage3Presenter::kRowCount> m_edits{};  // children
};
