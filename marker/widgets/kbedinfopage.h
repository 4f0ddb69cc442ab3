#pragma once

#include <QWidget>

#include "marker/dialogs/kbedinfopagepresenter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class KLenUnitTable;
class KMBed;
class KMBedInfo;

// A page over one bed information record: a bed's in the bed data sheet
// (144 "排料信息"), the default bed's in the system setting sheet (10025
// "床设置"). Lengths in the unit current when it opens.
class KBedInfoPage : public QWidget {
public:
    // The unit table is not owned and may be null.
    KBedInfoPage(int templateId, const char* caption, const KLenUnitTable* units, QWidget* parent = nullptr);

    void SetBed(KMBed* bed);
    // Not owned; set before the page is shown.
    void SetTarget(KMBedInfo* info) { m_info = info; }

    void OnInitDialog();
    // The controls into the presenter; false (a message shown) on a length
    // or plies that is no number.
    bool OnKillActive();
    void OnOK();

    const KBedInfoPagePresenter& Presenter() const { return m_presenter; }

private:
    KBedInfoPagePresenter m_presenter;
    const KLenUnitTable* m_units;
    KMBedInfo* m_info = nullptr;
    QLineEdit* m_name;  // children
    QComboBox* m_type;
    QLineEdit* m_length;
    QLabel* m_lengthUnit;
    QLineEdit* m_layers;
};
