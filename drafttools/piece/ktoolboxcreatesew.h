#pragma once

#include "drafttools/piece/ktoolcreatesew.h"

// The seam-allowance tool of Draftor: KToolCreateSew with box picking (a
// press in empty space of a seamed piece opens a box whose edges get one
// set of seam values on release).
class KToolBoxCreateSew : public KToolCreateSew {
public:
    static constexpr unsigned kCommandId = 5101;

    KToolBoxCreateSew(KDocument* document, KScrollView* view);
};
