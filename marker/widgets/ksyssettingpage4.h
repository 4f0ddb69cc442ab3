#pragma once

#include <QWidget>
#include <array>

#include "marker/dialogs/ksyssettingpage4presenter.h"

class QCheckBox;
class QLineEdit;
class KMaker;

// Start-up sound, autosave interval and message tips, in the system
// setting sheet.
class KSysSettingPage4 : public QWidget {
public:
    // The controller is not owned and must outlive the page.
    explicit KSysSettingPage4(KMaker& maker, QWidget* parent = nullptr);

    void OnInitDialog();
    // False (a message shown) when the interval is no whole number.
    bool OnKillActive();
    void OnOK();

private:
    KSysSettingPage4Presenter m_presenter;
    KMaker& m_maker;
    QCheckBox* m_sing;  // children
    QLineEdit* m_autoSave;
    std::array<QCheckBox*, 3> m_tips{};
};
