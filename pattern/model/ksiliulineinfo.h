#pragma once

#include "core/model/geometry/kpoint.h"

class KFile;
class KObject;
class KReadCopyData;
class KReadData;

// The two ends of a line, kept in the order x1, x2, y1, y2: first end
// (x1, y1), second end (x2, y2).
struct tagKLINE {
    double x1 = 0;
    double x2 = 0;
    double y1 = 0;
    double y2 = 0;
};

// The grain line of a piece: its two ends and, when it is tied to them, the
// two points it stays parallel to (not owned). All four values zero means the
// piece has no grain line.
class KSiLiuLineInfo {
public:
    void SetPLine(KPoint* first, KPoint* second) {
        m_first = first;
        m_second = second;
    }
    void GetPLine(KPoint** first, KPoint** second) const {
        *first = m_first;
        *second = m_second;
    }
    void SetLine(const tagKLINE& line) { m_line = line; }
    void SetLine(double x1, double y1, double x2, double y2);
    tagKLINE& GetLine() { return m_line; }
    const tagKLINE& GetLine() const { return m_line; }
    bool IsUnset() const;
    // Keeps the first end and the length and turns the line to the angle
    // (degrees); the line is no longer tied to its points.
    void SetLineAng(double degrees);
    double GetLineAng() const;

    // When either point is the object, the line is tied to none (always 1).
    int DeleteObject(const KObject* object);
    // Afterwards the line is tied to two points or to none.
    void ReplaceObject(const KObject* from, KObject* to);
    void Clone(KReadCopyData* copy, KSiLiuLineInfo& target) const;
    void Collect(KReadData* data) const;

    bool Save(KFile* file, KReadData* data) const;
    // Takes the record only when it was read whole; indexes that name no
    // point give none.
    bool Load(KFile* file, KReadData* data);

private:
    KPoint* m_first = nullptr;
    KPoint* m_second = nullptr;
    tagKLINE m_line;
};
