#pragma once

#include "drafttools/widgets/ktypechoicedlg.h"

// How a linked copy follows: 0 horizontally, 1 vertically, 2 both.
class KLinkTypeDlg : public KTypeChoiceDlg {
public:
    explicit KLinkTypeDlg(QWidget* parent = nullptr)
        : KTypeChoiceDlg(KTypeChoicePresenter::kIdLinkDialog, KTypeChoicePresenter::kLinkCaption,
                         KTypeChoicePresenter::kLinkTexts, parent) {}
};
