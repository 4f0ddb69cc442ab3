#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"

class KDC;
class KFile;
class KReadCopyData;
class KReadData;

// A graded piece: one pattern piece in one size, as plain geometry of its
// own (no rules, no references into the pattern) with the names that
// identify it. A piece with a hem fold carries two further pieces: without
// the fold, and with the fold unclipped. World millimetres.
class KMarkEnding {
public:
    // Grain-line barbs: length (mm) and angle to the line (pi/6).
    static constexpr double kBarbLength = 10;
    static constexpr double kBarbAngle = 0.5235987755966667;
    // Further pieces nest one level when written; a record nesting deeper
    // than this is taken as corrupt.
    static constexpr int kMaxFurtherDepth = 2;

    KMarkEnding();
    // Deep copies: every list object and further piece is copied. The
    // lists of the target are appended to.
    KMarkEnding(const KMarkEnding& other);
    KMarkEnding& operator=(const KMarkEnding& other);
    ~KMarkEnding();

    std::unique_ptr<KMarkEnding> Clone(KReadCopyData* copy) const;
    // Clears shrinkage, hem flag, the eight lists and the further pieces;
    // names, outlines, hem line and grain line stay.
    void RemoveAll();

    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void SetSizeName(const std::string& name) { m_sizeName = name; }
    const std::string& GetSizeName() const { return m_sizeName; }
    void SetGroupName(const std::string& name) { m_groupName = name; }
    const std::string& GetGroupName() const { return m_groupName; }
    void SetDouble(long value) { m_double = value; }
    long GetDouble() const { return m_double; }
    void SetDirect(bool oneWay) { m_direct = oneWay; }
    bool GetDirect() const { return m_direct; }
    void SetHem(bool hem) { m_hem = hem; }
    bool GetHem() const { return m_hem; }
    void SetShrink(double x, double y) {
        m_shrinkX = x;
        m_shrinkY = y;
    }
    void GetShrink(double& x, double& y) const {
        x = m_shrinkX;
        y = m_shrinkY;
    }

    KLine& GetHemLine() { return m_hemLine; }
    KPolygon& GetCoarseOutline() { return m_coarseOutline; }
    KPolygon& GetCleanOutline() { return m_cleanOutline; }
    const KPolygon& GetCleanOutline() const { return m_cleanOutline; }
    KPolygon& GetHalfClean() { return m_halfClean; }
    KComline& GetSiliuLine() { return m_siliuLine; }

    // List readers: the caller keeps i below the count.
    int GetInnerFlagCount() const { return Count(m_innerFlags); }
    KComline* GetAtInnerFlag(int i) const { return At(m_innerFlags, i); }
    void AddInnerFlag(std::unique_ptr<KComline> flag) { Add(m_innerFlags, std::move(flag)); }
    int GetOuterFlagCount() const { return Count(m_outerFlags); }
    KComline* GetAtOuterFlag(int i) const { return At(m_outerFlags, i); }
    void AddOuterFlag(std::unique_ptr<KComline> flag) { Add(m_outerFlags, std::move(flag)); }
    int GetFlagLineCount() const { return Count(m_flagLines); }
    KPolyline* GetAtFlagLine(int i) const { return At(m_flagLines, i); }
    void AddFlagLine(std::unique_ptr<KPolyline> line) { Add(m_flagLines, std::move(line)); }
    int GetFillLineCount() const { return Count(m_fillLines); }
    KPolyline* GetAtFillLine(int i) const { return At(m_fillLines, i); }
    void AddFillLine(std::unique_ptr<KPolyline> line) { Add(m_fillLines, std::move(line)); }
    int GetZhikouLineCount() const { return Count(m_zhikouLines); }
    KPolyline* GetAtZhikouLine(int i) const { return At(m_zhikouLines, i); }
    void AddZhikouLine(std::unique_ptr<KPolyline> line) { Add(m_zhikouLines, std::move(line)); }
    int GetNetLineCount() const { return Count(m_netLines); }
    KPolyline* GetAtNetLine(int i) const { return At(m_netLines, i); }
    void AddNetLine(std::unique_ptr<KPolyline> line) { Add(m_netLines, std::move(line)); }
    int GetTextCount() const { return Count(m_texts); }
    KText* GetAtText(int i) const { return At(m_texts, i); }
    void AddText(std::unique_ptr<KText> text) { Add(m_texts, std::move(text)); }
    int GetUniteCount() const { return Count(m_unites); }
    KPoint* GetAtUnite(int i) const { return At(m_unites, i); }
    void AddUnite(std::unique_ptr<KPoint> point) { Add(m_unites, std::move(point)); }

    // The piece owns what is stored and hands back the piece it replaces.
    std::unique_ptr<KMarkEnding> SetMarkingEnding1(std::unique_ptr<KMarkEnding> piece);
    std::unique_ptr<KMarkEnding> SetMarkingEnding2(std::unique_ptr<KMarkEnding> piece);
    KMarkEnding* GetMarkingEnding1() const { return m_markingEnding1.get(); }
    KMarkEnding* GetMarkingEnding2() const { return m_markingEnding2.get(); }

    // Coarse outline, clean outline, grain line (only with exactly two
    // points), marks list by list, texts.
    void Draw(KDC* dc, bool clean, bool coarse, bool grain, bool marks, bool texts) const;
    // A grain line with a barb at the second end (one-way) or at both ends.
    static void DrawSiLiuLine(KDC* dc, double x1, double y1, double x2, double y2, bool oneWay);

    bool Save(KFile* file, KReadData* data) const;
    // Appends to the lists; false, changing nothing, for a short or corrupt
    // record.
    bool Load(KFile* file, KReadData* data);

private:
    template <class T>
    using List = std::vector<std::unique_ptr<T>>;

    template <class T>
    static int Count(const List<T>& list) {
        return static_cast<int>(list.size());
    }
    template <class T>
    static T* At(const List<T>& list, int i) {
        return i >= 0 && i < Count(list) ? list[static_cast<size_t>(i)].get() : nullptr;
    }
    template <class T>
    static void Add(List<T>& list, std::unique_ptr<T> item) {
        if (item) {
            list.push_back(std::move(item));
        }
    }

    bool LoadPiece(KFile* file, KReadData* data, int depth);
    // Moves what a complete read produced into this piece.
    void Take(KMarkEnding& read);

    std::string m_name;
    std::string m_sizeName;
    std::string m_groupName;
    long m_double = 2;
    bool m_direct = true;
    bool m_hem = false;
    KLine m_hemLine;
    double m_shrinkX = 0;
    double m_shrinkY = 0;
    KPolygon m_coarseOutline;
    KPolygon m_cleanOutline;
    KComline m_siliuLine;
    List<KComline> m_innerFlags;
    List<KComline> m_outerFlags;
    List<KPolyline> m_flagLines;
    List<KPolyline> m_fillLines;
    List<KPolyline> m_zhikouLines;
    List<KPolyline> m_netLines;
    List<KText> m_texts;
    List<KPoint> m_unites;
    KPolygon m_halfClean;
    std::unique_ptr<KMarkEnding> m_markingEnding1;
    std::unique_ptr<KMarkEnding> m_markingEnding2;
};
