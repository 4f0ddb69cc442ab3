#pragma once

#include <array>
#include <cstdint>

#include "core/draw/style/kobjectproperty.h"
#include "core/draw/style/lineproperty.h"

class KSurface;

// A line style: a line type and four stroke records. The all-records setters
// write the field of every record; the indexed ones address record r (0 to 3)
// and segment i (0 or 1), which the caller keeps in range.
class KLineProperty : public KObjectProperty {
public:
    static constexpr int kRecordCount = 4;
    // Bytes of a stored line style: a word without data, the type, four records.
    static constexpr int kRecordBytes = 4 + 4 + kRecordCount * LINEPROPERTY::kFieldCount * 4;

    KLineProperty() = default;

    int GetPropertyType() const override { return kLineType; }
    KObjectProperty& Copy(const KObjectProperty& other) override;
    bool Save(KFile* file) const override;
    bool Load(KFile* file, double version) override;

    void SetType(int32_t type) { m_type = type; }
    int32_t GetType() const { return m_type; }
    int GetPropCount() const { return 1; }

    void SetColor(int32_t v);
    void SetBlankColor(int32_t v);
    void SetWidth(int32_t v);
    void SetDis(int32_t v);
    void SetWenW(int32_t v);
    void SetWenH(int32_t v);
    // Both segments of every record.
    void SetSegm(int32_t v);
    // Segment i of every record.
    void SetSegm(int i, int32_t v);

    void SetColor(int r, int32_t v) { m_records[r].color = v; }
    void SetBlankColor(int r, int32_t v) { m_records[r].blankColor = v; }
    void SetWidth(int r, int32_t v) { m_records[r].width = v; }
    void SetDis(int r, int32_t v) { m_records[r].dis = v; }
    void SetWenW(int r, int32_t v) { m_records[r].wenW = v; }
    void SetWenH(int r, int32_t v) { m_records[r].wenH = v; }
    void SetSegm(int r, int i, int32_t v) { m_records[r].segm[i] = v; }

    int32_t GetColor(int r = 0) const { return m_records[r].color; }
    int32_t GetBlankColor(int r = 0) const { return m_records[r].blankColor; }
    int32_t GetWidth(int r = 0) const { return m_records[r].width; }
    int32_t GetDis(int r = 0) const { return m_records[r].dis; }
    int32_t GetWenW(int r = 0) const { return m_records[r].wenW; }
    int32_t GetWenH(int r = 0) const { return m_records[r].wenH; }

    LINEPROPERTY& GetAtProp(int r) { return m_records[r]; }
    const LINEPROPERTY& GetAtProp(int r) const { return m_records[r]; }

    // Swaps the side of the one-sided types: 3 <-> 6, 4 <-> 7, 5 <-> 8.
    void Reverse();
    void Edit() {}

    // Styled drawing of the line types is not settled: these put nothing on
    // the surface, and nothing calls them.
    void DrawLine(KSurface*, double, double, double, double, int) const {}
    void DrawPolyline(KSurface*, const double*, const double*, int, int) const {}
    void DrawPolygon(KSurface*, const double*, const double*, int, int) const {}

private:
    template <typename Setter>
    void SetAll(Setter set);

    int32_t m_type = 0;
    std::array<LINEPROPERTY, kRecordCount> m_records{};
};
