#pragma once

#include "rules/axis/ksource2px.h"

// The union point the other way round: x from the first source, y from the
// second.
class KSource2Py : public KSource2Px {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 18;

    KSource2Py();
    KSource2Py(KPoint* dest, KPoint* first, KPoint* second);

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int Create() override;
};
