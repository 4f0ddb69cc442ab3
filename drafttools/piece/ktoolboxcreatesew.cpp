/*
 * Seam-allowance tool variant with box picking turned on.
 */
#include "drafttools/piece/ktoolboxcreatesew.h"

KToolBoxCreateSew::KToolBoxCreateSew(KDocument* document, KScrollView* view)
    : KToolCreateSew(document, view, true) {}
