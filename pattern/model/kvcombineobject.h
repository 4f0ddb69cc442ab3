#pragma once

#include <memory>
#include <vector>

#include "core/model/geometry/kcomline.h"
#include "pattern/model/kvcombineline.h"

// A V-combine shape: lines of several pieces put together, each following
// line moved onto the start of the previous line's matching segment and
// turned by the angle between the two matching segments, all gathered into
// this compound line. Match lines come two per join: records 2b - 2 and
// 2b - 1 join combine line b onto combine line b - 1.
class KVCOMBINEObject : public KComline {
public:
    using LineList = std::vector<std::unique_ptr<KVCOMBINELINE>>;

    KVCOMBINEObject();
    ~KVCOMBINEObject() override;

    KComline& GetDest() { return *this; }
    LineList& GetVCOMBINELINEA1() { return m_combineLines; }
    LineList& GetVCOMBINELINEA2() { return m_matchLines; }
    const LineList& GetVCOMBINELINEA1() const { return m_combineLines; }
    const LineList& GetVCOMBINELINEA2() const { return m_matchLines; }

    // Rebuilds the points from the lines. Too few lines or match lines, or
    // a match line without two points, give an empty shape.
    void Create() override;
    // A new shape: the compound line and clones of every record.
    std::unique_ptr<KVCOMBINEObject> CloneShape(KReadCopyData* copy) const;
    // The same into an existing shape: the compound line is assigned and the
    // cloned records are appended behind those it holds.
    void CloneInto(KReadCopyData* copy, KVCOMBINEObject& target) const;

    // Whether any record refers to the object.
    bool RefersTo(const KObject* object) const;
    void ReplaceObject(const KObject* from, KObject* to);

    // Builds the shape into c1 (the combined lines) and c2 (the combined
    // match lines); the records' working fields are used and left empty.
    static void _CreateVCombineShape(KComline& c1, KComline& c2, LineList& combineLines,
                                     LineList& matchLines);

private:
    // Joins Lb onto La and Mb onto Ma: moved by P0 - Q0, turned about P0.
    static void _CreateVCombineShape12(KVCOMBINELINE& la, KVCOMBINELINE& lb, KVCOMBINELINE& ma,
                                       KVCOMBINELINE& mb, double p0x, double p0y, double p1x,
                                       double p1y, double q0x, double q0y, double q1x,
                                       double q1y);

    LineList m_combineLines;
    LineList m_matchLines;
};
