#pragma once

#include <cstddef>
#include <cstdint>

class KFile;

// The summary of a bed's result: pieces and sets planned and placed, used
// length, width and area, length per set and utilisation. All zero when new.
class KArrangeInfo {
public:
    KArrangeInfo() = default;
    KArrangeInfo(const KArrangeInfo& other) = default;
    KArrangeInfo& operator=(const KArrangeInfo& other) = default;
    virtual ~KArrangeInfo();

    void SetPiece(int32_t n) { m_piece = n; }
    int32_t GetPiece() const { return m_piece; }
    void SetPieceed(int32_t n) { m_pieceed = n; }
    int32_t GetPieceed() const { return m_pieceed; }
    void SetSuit(int32_t n) { m_suit = n; }
    int32_t GetSuit() const { return m_suit; }
    void SetSuited(int32_t n) { m_suited = n; }
    int32_t GetSuited() const { return m_suited; }
    void SetLenA(double mm) { m_lenA = mm; }
    double GetLenA() const { return m_lenA; }
    void SetWidthA(double mm) { m_widthA = mm; }
    double GetWidthA() const { return m_widthA; }
    void SetLenS(double mm) { m_lenS = mm; }
    double GetLenS() const { return m_lenS; }
    void SetAreaA(double mm2) { m_areaA = mm2; }
    double GetAreaA() const { return m_areaA; }
    void SetRatioA(double ratio) { m_ratioA = ratio; }
    double GetRatioA() const { return m_ratioA; }

    // The 56 bytes: four i32 counts, then five f64 measures.
    bool Save(KFile* file) const;
    // False and unchanged on a short record.
    bool Load(KFile* file);

    static constexpr size_t kRecordBytes = 56;

private:
    int32_t m_piece = 0;
    int32_t m_pieceed = 0;
    int32_t m_suit = 0;
    int32_t m_suited = 0;
    double m_lenA = 0;
    double m_widthA = 0;
    double m_lenS = 0;
    double m_areaA = 0;
    double m_ratioA = 0;
};
