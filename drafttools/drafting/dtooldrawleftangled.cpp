/*
 * Uses DToolDrawRightAngled's clicks and passes Hand::kLeft to its DrawPath and BuildPath for both
 * the preview and the build.
 */
#include "drafttools/drafting/dtooldrawleftangled.h"

DToolDrawLeftAngled::DToolDrawLeftAngled(KDocument* document, KScrollView* view)
    : DToolDrawRightAngled(document, view) {
    DToolDrawBox::Enter();
}

DToolDrawLeftAngled::~DToolDrawLeftAngled() { DToolDrawBox::Exit(); }

void DToolDrawLeftAngled::OnDraw(KDC* dc) { DrawPath(dc, Hand::kLeft); }

int DToolDrawLeftAngled::AddToDocument() { return BuildPath(Hand::kLeft); }
