#pragma once

#include <QWidget>

#include "marker/dialogs/kputoutpagepresenter.h"

class QCheckBox;

// A page of 21 check boxes over output switches 0 to 20: opening loads the
// record the page edits, OK stores the boxes into it. The two pages differ
// in their template and their record.
class KPutOutPage : public QWidget {
public:
    static constexpr const char* kCaption = "输出控制";

    KPutOutPage(int templateId, QWidget* parent);

    // Load: the record's switches into the boxes. Nothing without a record.
    void OnInitDialog();
    // Store: the boxes into the record.
    void OnOK();

    const KPutOutPagePresenter& Presenter() const { return m_presenter; }

protected:
    // The record edited; null when there is none.
    virtual KPutOutControl* Target() = 0;

private:
    KPutOutPagePresenter m_presenter;
    QCheckBox* m_boxes[KPutOutPagePresenter::kCount];  // children
};
