#pragma once

#include <QWidget>

#include "marker/dialogs/ksyssettingpage2presenter.h"

class QComboBox;
class KColorButton;
class KMaker;

// The view colours and the display unit, in the system setting sheet.
class KSysSettingPage2 : public QWidget {
public:
    // The controller is not owned and must outlive the page.
    explicit KSysSettingPage2(KMaker& maker, QWidget* parent = nullptr);

    void OnInitDialog();
    void OnOK();

private:
    KSysSettingPage2Presenter m_presenter;
    KMaker& m_maker;
    KColorButton* m_ground;  // children
    KColorButton* m_stripGrid;
    QComboBox* m_unit;
};
