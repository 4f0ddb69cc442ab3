#pragma once

#include "drafttools/widgets/klinesewdlg.h"

// The inner seam of outline edges: the seam dialog showing only the two
// amounts; corners and fold stay those of the record.
class KInnerSewDlg : public KLineSewDlg {
public:
    explicit KInnerSewDlg(QWidget* parent = nullptr) : KLineSewDlg(parent, true) {}
};
