#pragma once

#include <QWidget>
#include <array>

#include "marker/dialogs/kfabricpagepresenter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class KLenUnitTable;
class KMBed;
class KMaterial;

// A page over one fabric: a bed's in the bed data sheet (141 "面料信息",
// with weight, waste and the phrase picker on the name), the default
// fabric's in the system setting sheet (10026 "面料设置", without them).
class KFabricPage : public QWidget {
public:
    // The unit table is not owned and may be null.
    KFabricPage(int templateId, const char* caption, const KLenUnitTable* units, bool withWeight,
                QWidget* parent = nullptr);

    void SetBed(KMBed* bed);
    // Not owned; set before the page is shown.
    void SetTarget(KMaterial* fabric) { m_fabric = fabric; }

    void OnInitDialog();
    bool OnKillActive();
    void OnOK();

    const KFabricPagePresenter& Presenter() const { return m_presenter; }

private:
    KFabricPagePresenter m_presenter;
    const KLenUnitTable* m_units;
    KMaterial* m_fabric = nullptr;
    QLineEdit* m_name;  // children
    QComboBox* m_type;
    QComboBox* m_width;
    QComboBox* m_direction;
    std::array<QLineEdit*, KFabricPagePresenter::kNumberCount> m_numbers{};
    std::array<QLabel*, 5> m_unitLabels{};
};
