#pragma once

#include "marker/widgets/kputoutpage.h"

class KMaker;

// The default output switches of new beds, in the system setting sheet.
class KSysSettingPage5 : public KPutOutPage {
public:
    static constexpr int kIdTemplate = 2000;

    // The controller is not owned and must outlive the page.
    explicit KSysSettingPage5(KMaker& maker, QWidget* parent = nullptr)
        : KPutOutPage(kIdTemplate, parent), m_maker(maker) {}

protected:
    KPutOutControl* Target() override;

private:
    KMaker& m_maker;
};
