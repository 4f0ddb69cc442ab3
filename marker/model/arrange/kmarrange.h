#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "marker/model/piece/kmmarkending.h"
#include "marker/model/source/kmownedlist.h"

class KDC;
class KFile;

// A placed group: a private copy of a bed's source piece moved, mirrored and
// turned into its place, with the state that relates it to its source. A
// cut piece becomes two groups sharing a split identifier. The group owns
// its pieces; the source piece is the bed's.
class KMArrange : public KMOwnedList<KMMarkEnding> {
public:
    KMArrange();
    KMArrange(const KMArrange&) = delete;
    virtual ~KMArrange();
    // Copies flags, rotation, identifier and deep copies of the pieces; the
    // source becomes null.
    KMArrange& operator=(const KMArrange& other);

    // Copies this group into target, which keeps its source and its pieces
    // (the copies are appended).
    void Clone(KMArrange* target) const;
    void EmptyData();

    bool GetPATLeft() const { return m_left; }
    void SetPATLeft(bool left) { m_left = left; }
    bool GetPATRev() const { return m_reversed; }
    void SetPATRev(bool reversed) { m_reversed = reversed; }
    double GetRotateA() const { return m_rotation; }
    void SetRotateA(double radians) { m_rotation = radians; }
    double GetUUID() const { return m_uuid; }
    void SetUUID(double uuid) { m_uuid = uuid; }
    bool IsSplit() const { return m_uuid != 0.0; }
    bool CanUpdateMarkEndingData() const { return m_uuid == 0.0; }
    KMMarkEnding* GetSrcMarkEnding() const { return m_source; }
    void SetSrcMarkEnding(KMMarkEnding* source) { m_source = source; }

    // The pieces: GetCount, GetAt, Add, RemoveAt and Find of the owned list.

    // A split identifier: the local date and time as days since 30 Dec 1899.
    // Never equal to or below one issued before in this process, so two cuts
    // within one clock tick still differ.
    static double CreateUUID();

    void _Move(int32_t dx, int32_t dy);
    void _Rotate(int32_t cx, int32_t cy, double angle);
    void _RevLR(int32_t x);
    void _RevUD(int32_t y);
    bool _Zero();
    // Each piece's _Rect in turn on the same outputs: the last piece's.
    void _Rect(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
    void _InitRect();
    void _InitArea();

    // After a top-to-bottom mirror.
    void UpdateStateLR();
    // After a left-to-right mirror.
    void UpdateStateUD();
    // Adds delta (radians), kept within 0 .. 360 degrees.
    void UpdateStateRotate(double delta);
    void UpdateStateData() { UpdateStateRotate(0); }

    // The rotation the group has after being turned by angle about (cx, cy).
    double GetLocalRotateA(int32_t cx, int32_t cy, double angle) const;
    // Hit on the first piece's grain line: 0 first end, 1 second end, 2 the
    // segment, -1 none.
    int FindMSL(KDC* dc, int32_t x, int32_t y) const;
    // Rebuilds the first piece from the source at the same place; false for
    // a split group or without a source or piece.
    bool UpdateMarkEndingData();
    void ResetHemData(bool folded);

    // u8 left, u8 reversed, f64 rotation, f64 identifier, i32 count, pieces.
    bool Save(KFile* file, double version) const;
    // Reads the whole record, then appends its pieces; false and unchanged
    // on a short one.
    bool Load(KFile* file, double version);

    // Marks of the overlap check and the border check (not stored).
    int m_overlapMark = 0;
    int m_outOfBorderMark = 0;

private:
    bool m_left = true;
    bool m_reversed = false;
    double m_rotation = 0.0;
    double m_uuid = 0.0;
    KMMarkEnding* m_source = nullptr;
};
