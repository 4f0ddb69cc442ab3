#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "marker/model/geometry/kmcomline.h"
#include "marker/model/geometry/kmoutline.h"
#include "marker/model/geometry/kmpoint.h"
#include "marker/model/geometry/kmpolyline.h"
#include "marker/model/geometry/kmtext.h"

class KDC;
class KFile;
class KPutOutControl;
class KSurface;

// One pattern piece of one size as the marker sees it: the outlines that
// are cut, the lines, marks and texts inside them, the names that identify
// it, how many copies a bed needs, its fill colours and, for a piece with a
// foldable hem, the two variants it switches between. Geometry is in
// thousandths of a millimetre. A piece owns everything it holds; copies are
// deep.
class KMMarkEnding {
public:
    template <class T>
    using List = std::vector<std::unique_ptr<T>>;

    KMMarkEnding();
    KMMarkEnding(const KMMarkEnding& other);
    KMMarkEnding& operator=(const KMMarkEnding& other);
    ~KMMarkEnding();

    // Makes target a deep copy of this piece.
    void Clone(KMMarkEnding* target) const;
    // Empties the piece for reuse (pieces per set 2, both colours 0).
    void EmptyData();

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetStyleName() const { return m_styleName; }
    void SetStyleName(const std::string& name) { m_styleName = name; }
    const std::string& GetSizeName() const { return m_sizeName; }
    void SetSizeName(const std::string& name) { m_sizeName = name; }
    const std::string& GetGroupName() const { return m_groupName; }
    void SetGroupName(const std::string& name) { m_groupName = name; }
    int GetFileID() const { return m_fileId; }
    void SetFileID(int id) { m_fileId = id; }
    int GetLDouble() const { return m_left; }
    void SetLDouble(int count) { m_left = count; }
    int GetRDouble() const { return m_right; }
    void SetRDouble(int count) { m_right = count; }
    // Suits of this piece wanted on the bed.
    int GetPATCount() const { return m_suits; }
    void SetPATCount(int count) { m_suits = count; }
    int GetPATRevCount() const { return m_flipped; }
    void SetPATRevCount(int count) { m_flipped = count; }
    bool GetRotate() const { return m_rotate; }
    void SetRotate(bool rotate) { m_rotate = rotate; }
    bool GetDirect() const { return m_direct; }
    void SetDirect(bool direct) { m_direct = direct; }
    bool GetHem() const { return m_hem; }
    void SetHem(bool hem) { m_hem = hem; }
    void GetShrink(double& x, double& y) const;
    void SetShrink(double x, double y);

    KMComline& GetHemLine() { return m_hemLine; }
    const KMComline& GetHemLine() const { return m_hemLine; }
    KMOutline& GetOuterOutline() { return m_outerOutline; }
    const KMOutline& GetOuterOutline() const { return m_outerOutline; }
    KMOutline& GetCoarseOutline() { return m_outerOutline; }
    const KMOutline& GetCoarseOutline() const { return m_outerOutline; }
    KMOutline& GetCleanOutline() { return m_cleanOutline; }
    const KMOutline& GetCleanOutline() const { return m_cleanOutline; }
    KMComline& GetSiliuLine() { return m_siliuLine; }
    const KMComline& GetSiliuLine() const { return m_siliuLine; }

    // The eight lists: Add takes the element; RemoveAt unlinks the first
    // entry that is the element and hands it back (null when absent).
    int GetInnerFlagCount() const { return Count(m_innerFlags); }
    KMComline* GetAtInnerFlag(int i) const { return m_innerFlags[i].get(); }
    void AddInnerFlag(std::unique_ptr<KMComline> flag);
    std::unique_ptr<KMComline> RemoveAtInnerFlag(const KMComline* flag);
    int GetOuterFlagCount() const { return Count(m_outerFlags); }
    KMComline* GetAtOuterFlag(int i) const { return m_outerFlags[i].get(); }
    void AddOuterFlag(std::unique_ptr<KMComline> flag);
    std::unique_ptr<KMComline> RemoveAtOuterFlag(const KMComline* flag);
    int GetFlagLineCount() const { return Count(m_flagLines); }
    KMPolyline* GetAtFlagLine(int i) const { return m_flagLines[i].get(); }
    void AddFlagLine(std::unique_ptr<KMPolyline> line);
    std::unique_ptr<KMPolyline> RemoveAtFlagLine(const KMPolyline* line);
    int GetFillLineCount() const { return Count(m_fillLines); }
    KMPolyline* GetAtFillLine(int i) const { return m_fillLines[i].get(); }
    void AddFillLine(std::unique_ptr<KMPolyline> line);
    std::unique_ptr<KMPolyline> RemoveAtFillLine(const KMPolyline* line);
    int GetZhikouLineCount() const { return Count(m_zhikouLines); }
    KMPolyline* GetAtZhikouLine(int i) const { return m_zhikouLines[i].get(); }
    void AddZhikouLine(std::unique_ptr<KMPolyline> line);
    std::unique_ptr<KMPolyline> RemoveAtZhikouLine(const KMPolyline* line);
    int GetNetLineCount() const { return Count(m_netLines); }
    KMPolyline* GetAtNetLine(int i) const { return m_netLines[i].get(); }
    void AddNetLine(std::unique_ptr<KMPolyline> line);
    std::unique_ptr<KMPolyline> RemoveAtNetLine(const KMPolyline* line);
    int GetTextCount() const { return Count(m_texts); }
    KMText* GetAtText(int i) const { return m_texts[i].get(); }
    void AddText(std::unique_ptr<KMText> text);
    std::unique_ptr<KMText> RemoveAtText(const KMText* text);
    int GetUniteCount() const { return Count(m_unites); }
    KMPoint* GetAtUnite(int i) const { return m_unites[i].get(); }
    void AddUnite(std::unique_ptr<KMPoint> point);
    std::unique_ptr<KMPoint> RemoveAtUnite(const KMPoint* point);

    int32_t GetFillColor() const { return m_fillColor; }
    void SetFillColor(int32_t color) { m_fillColor = color; }
    int32_t GetRevFillColor() const { return m_revFillColor; }
    void SetRevFillColor(int32_t color) { m_revFillColor = color; }
    double GetSpace() const { return m_space; }
    void SetSpace(double space) { m_space = space; }
    // The per-garment piece count from the pattern.
    int GetLRVDouble() const { return m_perSet; }
    void SetLRVDouble(int count) { m_perSet = count; }
    bool GetHemState() const { return m_hemState; }
    void SetHemState(bool state) { m_hemState = state; }
    KMMarkEnding* GetMarkingEnding1() const { return m_linked1.get(); }
    KMMarkEnding* GetMarkingEnding2() const { return m_linked2.get(); }
    // Takes the piece; the one held before is freed.
    void SetMarkingEnding1(std::unique_ptr<KMMarkEnding> piece);
    void SetMarkingEnding2(std::unique_ptr<KMMarkEnding> piece);
    // Written by the bed's suit numbering on placed copies.
    int GetSuitNumber() const { return m_suitNumber; }
    void SetSuitNumber(int number) { m_suitNumber = number; }
    int GetPartNumber() const { return m_partNumber; }
    void SetPartNumber(int number) { m_partNumber = number; }

    // 1 when both hem variants exist.
    int CanHem() const { return m_linked1 && m_linked2 ? 1 : 0; }
    // Shows variant 2 (true) or 1 (false): geometry and the eight lists
    // become deep copies of it. Nothing unless both variants exist.
    void ResetHemData(bool state);

    // Transforms of every element and of both variants.
    void _Move(int32_t dx, int32_t dy);
    void _RevLR(int32_t c);
    void _RevUD(int32_t c);
    void _Rotate(int32_t cx, int32_t cy, double angle);
    // Puts the outer outline's rectangle at (0, 0), then each variant by its
    // own outer outline.
    bool _Zero();
    // The box of both outlines and the six line lists, started at the outer
    // outline's first vertex (else the clean outline's, else the values
    // handed in).
    void _Rect(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;

    // Exchange sort: 0 by cached outer area, largest first; 1 by cached
    // left, 2 by cached top, smallest first; equal keys stay.
    static void SortMarkEnding(std::vector<KMMarkEnding*>& pieces, int type);
    // Appends every pointer of source to target.
    static void CopyMarkEnding(std::vector<KMMarkEnding*>& target,
                               const std::vector<KMMarkEnding*>& source);

    // Draws the piece at the offset (mm), enlarged about it by the fabric's
    // expansion factors (marker/view): the fill (through the controller's
    // fill blender when it is active), outlines, grain arrow, notches, mark
    // lines, texts and the label, as the switches ask. On a surface in its
    // own units: the caller folds its scale into the factors.
    void Draw(KDC* dc, double ox, double oy, double fx, double fy, bool fill,
              const KPutOutControl& switches) const;
    void Draw(KSurface* dc, double ox, double oy, double fx, double fy, bool fill,
              const KPutOutControl& switches) const;
    // The outer outline filled into a cx by cy picture; null when either
    // is 4 or less.
    std::unique_ptr<KSurface> _CreateBitmap(int cx, int cy) const;
    // The three texts of the label the switches ask for: names, count,
    // shrink.
    void GetLabelTexts(const KPutOutControl& switches, std::string& names, std::string& count,
                       std::string& shrink) const;

    // The piece record of the marker file's version.
    bool Save(KFile* file, double version) const;
    // Reads the whole record (variants nest at most kMaxLinkDepth deep) and
    // only then takes it, appending to the lists; false and unchanged on a
    // short or damaged record.
    bool Load(KFile* file, double version);

    static constexpr int kMaxLinkDepth = 8;

private:
    template <class T>
    static int Count(const List<T>& list) {
        return static_cast<int>(list.size());
    }
    // Calls f on the hem line, both outlines, the grain line and every
    // element of the lists.
    template <class F>
    void ForEachElement(F f);
    void CopyGeometry(const KMMarkEnding& from);
    void ClearGeometry();
    bool LoadRecord(KFile* file, double version, int depth);

    std::string m_name;
    std::string m_styleName;
    std::string m_sizeName;
    std::string m_groupName;
    int32_t m_fileId = -1;
    int32_t m_left = 1;
    int32_t m_right = 1;
    int32_t m_suits = 1;
    int32_t m_flipped = 0;
    bool m_rotate = true;
    bool m_direct = false;
    bool m_hem = false;
    double m_shrinkX = 0;
    double m_shrinkY = 0;
    KMComline m_hemLine;
    KMOutline m_outerOutline;
    KMOutline m_cleanOutline;
    KMComline m_siliuLine;
    List<KMComline> m_innerFlags;
    List<KMComline> m_outerFlags;
    List<KMPolyline> m_flagLines;
    List<KMPolyline> m_fillLines;
    List<KMPolyline> m_zhikouLines;
    List<KMPolyline> m_netLines;
    List<KMText> m_texts;
    List<KMPoint> m_unites;
    int32_t m_fillColor = 0xFFF0FF;
    double m_space = 0;
    int32_t m_perSet = 0;
    bool m_hemState = false;
    std::unique_ptr<KMMarkEnding> m_linked1;
    std::unique_ptr<KMMarkEnding> m_linked2;
    int32_t m_revFillColor = 0xFFF0FF;
    int32_t m_suitNumber = 0;
    int32_t m_partNumber = 0;
};
