#pragma once

#include <vector>

#include "core/model/geometry/kpolyline.h"
#include "pattern/grading/ksewcreate.h"

class KPattern;
class KSewData;

// Builds sewing lines inside a piece: every edge of its clean outline offset
// inwards by the amounts of a seam data the caller supplies (not the
// piece's own), each line trimmed between its neighbours' meeting points.
// Holds the piece and the seam data without owning them.
class KCleanLineCreate {
public:
    using SewList = KSewCreate::SewList;

    KCleanLineCreate() = default;
    KCleanLineCreate(KPattern* pattern, KSewData* sewData)
        : m_pattern(pattern), m_sewData(sewData) {}
    KCleanLineCreate(const KCleanLineCreate&) = default;
    KCleanLineCreate& operator=(const KCleanLineCreate&) = default;
    virtual ~KCleanLineCreate() = default;

    // Appends one polyline per kept edge to lines.
    void CreateCleanData(std::vector<KPolyline>& lines);

    void CreateSewInfo(SewList& list);
    void WeedSewInfo(SewList& list);
    void PrepareSew(SewList& list);
    void CreateSewOutline(SewList& list, std::vector<KPolyline>& lines);

private:
    KPattern* m_pattern = nullptr;  // not owned
    KSewData* m_sewData = nullptr;  // not owned
};
