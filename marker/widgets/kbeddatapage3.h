#pragma once

#include "marker/widgets/kputoutpage.h"

class KMBed;

// The output switches of one bed, in the bed data sheet.
class KBedDataPage3 : public KPutOutPage {
public:
    static constexpr int kIdTemplate = 10019;

    explicit KBedDataPage3(QWidget* parent = nullptr) : KPutOutPage(kIdTemplate, parent) {}
    // Not owned; set before the page is shown.
    void SetBed(KMBed* bed) { m_bed = bed; }

protected:
    KPutOutControl* Target() override;

private:
    KMBed* m_bed = nullptr;
};
