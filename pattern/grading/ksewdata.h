#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kpolygon.h"
#include "pattern/grading/ksewinfo.h"

class KFile;
class KObject;
class KPoint;
class KReadCopyData;
class KReadData;

// The seam-allowance settings of a piece: one record per edge the user set,
// a switch that gives every edge the default amount, and that amount
// (millimetres). Records refer to points of the piece without owning them.
class KSewData {
public:
    // Without installed settings a new piece gets this amount (mm).
    static constexpr double kDefaultSewWidth = 10.0;

    KSewData();
    virtual ~KSewData();
    KSewData(const KSewData&) = default;
    KSewData& operator=(const KSewData&) = default;

    // The record of the outline, settings and seam records; Load appends the
    // records it reads and fails (changing nothing) on a short or corrupt
    // record.
    virtual bool Save(KFile* file, KReadData* data) const;
    virtual bool Load(KFile* file, KReadData* data);

    // Creates or updates the record of an edge from the texts the seam dialog
    // gives (numbers or formulas in the user's unit).
    void Add(KPoint* p1, KPoint* p2, int curve, KPointSewTypeEum startType,
             const std::string& startValue, const std::string& startExtra,
             KPointSewTypeEum endType, const std::string& endValue, const std::string& endExtra,
             int hem);
    // The first record of the edge, either point order; null when none.
    KSewInfo* Find(const KPoint* p1, const KPoint* p2, int curve);
    // 1 while no record is the fold line.
    int CanHem() const;
    KSewInfo* GetHemInfo();
    std::vector<KSewInfo>& GetSewInfoA() { return m_sewInfos; }
    const std::vector<KSewInfo>& GetSewInfoA() const { return m_sewInfos; }
    void RemoveAll() { m_sewInfos.clear(); }

    KPolygon& GetOutline() { return m_outline; }
    const KPolygon& GetOutline() const { return m_outline; }
    void SetUseDefault(int useDefault) { m_useDefault = useDefault; }
    int GetUseDefault() const { return m_useDefault; }
    void SetDefaultValue(double value) { m_defaultValue = value; }
    double GetDefaultValue() const { return m_defaultValue; }
    // The default amount in the current user unit.
    void SetDefaultUserValue(double value);
    double GetDefaultUserValue() const;

    // Copies outline, settings and records into `into` (appending records),
    // each point replaced by its clone (null when it has none); returns into.
    KSewData* Clone(KReadCopyData* copy, KSewData& into) const;
    std::unique_ptr<KSewData> Clone(KReadCopyData* copy) const;
    // Removes every record that refers to the object; 0 for a type id 0.
    int DeleteObject(const KObject* object);
    void ReplaceObject(const KObject* from, KObject* to);
    // Lists every amount of every record in the context, so that a change of
    // unit reaches their texts.
    void CollectData(KReadData* data);
    // The records refer to points, which move themselves.
    void _Move(double, double) {}
    void _Symmetry(double, double, double, double) {}

private:
    KPolygon m_outline;  // saved and copied; the builders do not read it
    int32_t m_useDefault = 0;
    double m_defaultValue = kDefaultSewWidth;
    std::vector<KSewInfo> m_sewInfos;
};
