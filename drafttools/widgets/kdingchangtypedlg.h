#pragma once

#include "drafttools/widgets/ktypechoicedlg.h"

// How a fixed-length point is directed: 0 horizontally, 1 vertically, 2
// along the tangent.
class KDingchangTypeDlg : public KTypeChoiceDlg {
public:
    explicit KDingchangTypeDlg(QWidget* parent = nullptr)
        : KTypeChoiceDlg(KTypeChoicePresenter::kIdDingchangDialog,
                         KTypeChoicePresenter::kDingchangCaption,
                         KTypeChoicePresenter::kDingchangTexts, parent) {}
};
