#pragma once

#include "core/model/rules/ksource.h"

class KLine;
class KPoint;

// The straight line between two points: sources head and tail.
class KLineSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 1005;

    KLineSource();
    // Computes the line at once.
    KLineSource(KLine* line, KPoint* head, KPoint* tail);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    // One destination, two sources, no value.
    int IsValidate() const override;
    // Puts the line's ends on the head and tail point; 0 (line unchanged) for
    // a rule of the wrong shape.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    // A selected line shows in the context's present pen, like an unselected
    // one.
    void DrawSelect(KDC* dc) const override { Draw(dc); }

    KPoint* GetHeadPoint() const;
    KPoint* GetTailPoint() const;
};
