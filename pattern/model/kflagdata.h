#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kcomline.h"
#include "core/model/values/kdata.h"

class KPoint;
class KReadCopyData;

// Base of the marks of a piece: inner marks and outer notches. A mark refers
// to a point of the piece and keeps, as its stored shape, the compound line
// it computed from it; every shape ends with one unpaired point, the place of
// the mark. The cut flag ("裁剪类型") says whether the mark is cut with the
// piece. The mark's own object fields are neither saved nor cloned: the
// stored shape carries the style.
class KFlagData : public KObject {
public:
    static constexpr int kValueCount = 3;
    // Texts of the cut-flag row.
    static constexpr const char* kNoCut = "--------";
    static constexpr const char* kCut = "裁片裁剪";

    KFlagData();
    ~KFlagData() override;

    int GetObjectID() const override { return 0; }
    bool Save(KFile*, KReadData*) const override { return true; }
    bool Load(KFile*, KReadData*) override { return true; }
    void Create() override;
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;
    void DrawDelete(KDC* dc) const override;
    int Selected(int group) override;
    int PropertyChanged(int group, int row, int choice) override;
    void _Symmetry(double, double, double, double) {}

    // A new mark of the same class with the shape, type, values and cut
    // flag, referring to the clones of what this one refers to.
    virtual std::unique_ptr<KFlagData> CloneFlag(KReadCopyData* copy) const = 0;
    KComline& GetDest() { return m_dest; }
    const KComline& GetDest() const { return m_dest; }
    // Empties the target (keeping the stored shape's style in it) and builds
    // the shape; 0 when a notch cannot be placed.
    virtual int CreateComline(KComline& target) const = 0;
    // Names the type's values and gives them their defaults.
    virtual void InitFlagType(int type) = 0;
    virtual void AttachPAT(void* piece) = 0;
    int GetFlagType() const { return m_type; }
    void SetFlagType(int type) { m_type = type; }
    // Values the type uses; 0 outside the type table.
    virtual int GetDataCount() const = 0;
    // Value 1, 2 or 3 for 0, 1, 2; none otherwise.
    KData* GetData(int index);
    const KData* GetData(int index) const;
    // The type captions in type order.
    virtual std::vector<std::string> EnumFlagType() const = 0;

    void SetCutFlag(int32_t flag) { m_cutFlag = flag; }
    int32_t GetCutFlag() const { return m_cutFlag; }
    KPoint* GetPoint() const { return m_point; }
    void SetPoint(KPoint* point) { m_point = point; }

    // What the container asks of every annotation.
    virtual bool RefersTo(const KObject* object) const;
    virtual void ReplaceObject(const KObject* from, KObject* to);
    virtual void Collect(KReadData* data) const;
    void CollectData(KReadData* data) const;

protected:
    // Row 0 of the property group: caption and text.
    virtual const char* NameCaption() const = 0;
    virtual const char* NameText() const = 0;
    // Sets the value's name, type and default.
    void InitValue(int index, const char* name, KDataTypeEnum type, double value);
    // Copies what both kinds share into the clone.
    void CloneCommon(KReadCopyData* copy, KFlagData& target) const;
    // Appends the cross of half-size s about (x, y) and the 16-sided circle
    // of radius s when asked.
    static void AppendCross(KComline& target, double x, double y, double s);
    static void AppendCircle(KComline& target, double x, double y, double s);

    // Drawing paints the shape in the mark colour and keeps that colour in
    // it, as the records show.
    mutable KComline m_dest;
    KPoint* m_point = nullptr;  // not owned
    int32_t m_type = 0;
    std::array<KData, kValueCount> m_values;
    int32_t m_cutFlag = 0;
};
