#pragma once

#include "drafttools/drafting/dtooldrawrightangled.h"

// The left-hand square: the right-hand square's clicks, its first segment
// vertical (along a base line) and its second horizontal (across it).
class DToolDrawLeftAngled : public DToolDrawRightAngled {
public:
    static constexpr unsigned kCommandId = 5003;

    DToolDrawLeftAngled(KDocument* document, KScrollView* view);
    ~DToolDrawLeftAngled() override;
    DToolDrawLeftAngled(const DToolDrawLeftAngled&) = delete;
    DToolDrawLeftAngled& operator=(const DToolDrawLeftAngled&) = delete;

    void OnDraw(KDC* dc) override;
    int AddToDocument() override;
};
