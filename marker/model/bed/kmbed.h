#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "marker/model/arrange/kmarrange.h"
#include "marker/model/bed/karrangeinfo.h"
#include "marker/model/bed/kmbedinfo.h"
#include "marker/model/fabric/kmaterial.h"
#include "marker/model/settings/kputoutcontrol.h"
#include "marker/model/source/kmfile.h"
#include "marker/model/split/ksplitgrid.h"

class KDC;
class KMOutline;
class KMPoint;
class KMText;
class KSurface;

// One marker: a spread of fabric with the source files whose pieces are to
// be laid, the placed groups, the summary of the result and optionally a
// back bed it is laid out on. It owns all of these. Piece geometry is in
// thousandths of a millimetre; bed length, fabric width and the measures in
// millimetres.
class KMBed {
public:
    using Files = std::vector<std::unique_ptr<KMFile>>;
    using Arranges = std::vector<std::unique_ptr<KMArrange>>;

    KMBed() = default;
    KMBed(const KMBed&) = delete;
    KMBed& operator=(const KMBed&) = delete;
    virtual ~KMBed();

    // Copies this bed into target, which must start without source files;
    // the target keeps its split grid and range extension.
    void Clone(KMBed* target) const;

    int32_t GetMarkMode() const { return m_markMode; }
    void SetMarkMode(int32_t mode) { m_markMode = mode; }
    KMBedInfo& GetBedInfo() { return m_bedInfo; }
    const KMBedInfo& GetBedInfo() const { return m_bedInfo; }
    KMaterial& GetMaterial() { return m_material; }
    const KMaterial& GetMaterial() const { return m_material; }
    KPutOutControl& GetPutOutControl() { return m_switches; }
    const KPutOutControl& GetPutOutControl() const { return m_switches; }
    KSplitGrid& GetSplitGrid() { return m_splitGrid; }
    const KSplitGrid& GetSplitGrid() const { return m_splitGrid; }
    KArrangeInfo& GetArrangeInfo() { return m_arrangeInfo; }
    const KArrangeInfo& GetArrangeInfo() const { return m_arrangeInfo; }

    const Files& GetFile() const { return m_files; }
    void AddFile(std::unique_ptr<KMFile> file);
    std::unique_ptr<KMFile> RemoveAtFile(int i);
    const Arranges& GetArrange() const { return m_arranges; }
    void AddArrange(std::unique_ptr<KMArrange> group);
    // Unlinks the group and hands it back; null when it is not this bed's.
    std::unique_ptr<KMArrange> RemoveArrange(const KMArrange* group);
    // Frees the groups from index `count` on (none when fewer).
    void RemoveArrangesFrom(size_t count);

    KMBed* GetBackBed() const { return m_backBed.get(); }
    // Frees the back bed held before.
    void SetBackBed(std::unique_ptr<KMBed> bed) { m_backBed = std::move(bed); }
    void SetTempLeftTop(int32_t x, int32_t y);
    void SetTempRightBottom(int32_t x, int32_t y);

    // Bed length and fabric width, mm.
    void GetRange(double& length, double& width) const;
    // The placing range in thousandths, with the range extension.
    void GetMarkerRange(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const;
    // The union of the first pieces of every group; untouched without groups.
    void _Rect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;
    // Every source piece: files, groups, patterns and sizes in order.
    void GetFMakerendingA(std::vector<KMMarkEnding*>& pieces) const;
    int CollectMarkedArrange(std::vector<KMArrange*>& groups) const;
    int CollectMarkedEnding(std::vector<KMMarkEnding*>& pieces) const;
    int FindFMarkEnding(const KMMarkEnding* piece) const;
    KMMarkEnding* FindFMarkEnding(int index) const;
    // The file, group and pattern holding a source piece, and its size index;
    // -1 with the outputs untouched when absent.
    int FindFPaternPAT(const KMMarkEnding* piece, KMFile** file, KMPatternGroup** group,
                       KMPattern** pattern) const;
    KMFile* FindFPaternFile(const KMMarkEnding* piece) const;
    KMPatternGroup* FindFPaternGroup(const KMMarkEnding* piece) const;
    KMPattern* FindFPaternPAT(const KMMarkEnding* piece) const;
    int FindMArrange(const KMArrange* group) const;
    KMMarkEnding* FindMText(const KMText* text) const;

    // Planned (F) and placed (A) counts; every out-parameter may be null.
    int ComputerFPATPieceCount(const KMMarkEnding* piece, int* left, int* right) const;
    int ComputerFPATSuitCount(const KMMarkEnding* piece, int* left, int* right) const;
    int ComputerFPATRevCount(const KMMarkEnding* piece) const;
    int ComputerFPieceCount() const;
    int ComputerFSuitCount() const;
    int ComputerAPATPieceCount(const KMMarkEnding* piece, int* left, int* right) const;
    int ComputerAPATSuitCount(const KMMarkEnding* piece, int* left, int* right) const;
    int ComputerAPATRevCount(const KMMarkEnding* piece) const;
    int ComputerAPieceCount() const;
    int ComputerASuitCount() const;
    int ComputerSIZESuitCount(int32_t fileId, const std::string& sizeName) const;

    bool CanMarked(const KMMarkEnding* piece) const;
    bool HasLeftPiece(const KMMarkEnding* piece) const;
    bool HasRightPiece(const KMMarkEnding* piece) const;
    bool CanRevL(const KMMarkEnding* piece) const;
    bool CanRevR(const KMMarkEnding* piece) const;
    bool CanRevUD(const KMMarkEnding* piece) const;
    bool MustRevUD(const KMMarkEnding* piece) const;
    bool AutoRevIsLeft(const KMMarkEnding* piece) const;
    bool AutoRevIsRight(const KMMarkEnding* piece) const;

    double ComputerLenA() const;
    double ComputerWidthA() const;
    double ComputerAreaA() const;
    double ComputerRatio() const;
    double ComputerLenS() const;
    // The argument does not enter the estimate.
    double ComputerGSLen(double unused) const;
    void FillArrangeInfo();
    // Numbers the sets and parts of the placed pieces, left to right.
    void FillSuitN();
    int ComputerSuitN(const std::vector<KMArrange*>& sorted, const KMArrange* group,
                      int32_t* part) const;

    // The bed record of the marker file's version: bed information, fabric,
    // switches, split grid, source files, placed groups (each after the
    // index of its source piece, -1 for none), arrange information, marking
    // mode and the back bed.
    bool Save(KFile* file, double version) const;
    // Fills an empty bed. False on a short or damaged record; a source index
    // beyond the pieces reads as none; back beds nest at most kMaxBackBedDepth
    // deep.
    bool Load(KFile* file, double version, int depth = 0);

    static constexpr int kMaxBackBedDepth = 8;

    // Drawing (marker/view), in world millimetres: x along the bed, y across
    // the fabric. The whole bed: background, stripe bands (switch 14), back
    // bed (switch 21), the pieces (in two passes through the controller's
    // fill blender when it is active), stripe lines, the selection, split
    // lines and the used-length line.
    void Draw(KDC* dc, bool fill, bool fillReversed, const KPutOutControl& switches) const;
    // The background rectangle (filled when asked) and its frame.
    void DrawBedBkg(KDC* dc, int fill) const;
    void FillGrid(KDC* dc) const;
    void DrawGrid(KDC* dc) const;
    void FillBackBed(KDC* dc) const;
    // The dimension marks of the X splits beyond the far fabric edge; all
    // of them when index < 0.
    void DrawSplitMLine(KDC* dc, int index) const;
    // The X split whose dimension line lies within 4 pixels of the point
    // (mm); -1 for none.
    int FindSplitxMLine(KDC* dc, double x, double y) const;
    // The whole marker at scale pixels a millimetre; null when empty.
    std::unique_ptr<KSurface> _CreateBitmap(double scale, bool fill,
                                            const KPutOutControl& switches) const;
    // The outlines fitted into cx by cy pixels; null when either is 4 or
    // less or nothing is placed.
    std::unique_ptr<KSurface> _CreateBitmap(int cx, int cy) const;

    // Hit tests, in thousandths of a millimetre. Nearest means the smallest
    // |distance|, the first in list order winning ties.
    using Pieces = std::vector<KMMarkEnding*>;
    using Outlines = std::vector<const KMOutline*>;
    // Border flags and slide directions.
    enum : int32_t { kBorderTop = 1, kBorderBottom = 2, kBorderLeft = 4, kBorderRight = 8 };
    enum : int32_t { kSlideRight = 1, kSlideLeft = 2, kSlideDown = 4, kSlideUp = 8 };

    // The first placed piece whose outer outline holds the point inside.
    KMMarkEnding* FindMMarkEnding(KDC* dc, int32_t x, int32_t y) const;
    KMArrange* FindMArrange(KDC* dc, int32_t x, int32_t y) const;
    // Appends each group once for every piece of it meeting the rectangle.
    int FindMArrangeRect(std::vector<KMArrange*>& groups, KDC* dc, int32_t l, int32_t t,
                         int32_t r, int32_t b) const;
    // Within 4 device pixels; the point through unite when not null.
    KMArrange* FindMUnite(KDC* dc, int32_t x, int32_t y, KMPoint** unite) const;
    KMArrange* FindMSL(KDC* dc, int32_t x, int32_t y, int* index) const;
    KMText* FindTextA(KDC* dc, int32_t x, int32_t y) const;

    // The moved outline's rectangle inside the placing range, edges included.
    bool IsInvalidate(const KMOutline* outline, int32_t dx, int32_t dy) const;
    // 0 apart, 256 strictly inside, 16/32/64/128 a range corner (L,T), (L,B),
    // (R,T), (R,B) inside the outline, else the border code of the last
    // range edge through the rectangle when the outline crosses any.
    int HitOverlapType(const KMOutline* outline, int32_t dx, int32_t dy) const;
    // The shift onto the nearest requested border, flags the chosen one;
    // none requested: 0 and flags -1.
    int32_t HitDistanceBoder(const KMOutline* outline, int32_t dx, int32_t dy,
                             int32_t& flags) const;
    void MoveLeft(const KMOutline* outline, int32_t& dx, int32_t& dy) const;
    void MoveRight(const KMOutline* outline, int32_t& dx, int32_t& dy) const;
    void MoveTop(const KMOutline* outline, int32_t& dx, int32_t& dy) const;
    void MoveDown(const KMOutline* outline, int32_t& dx, int32_t& dy) const;
    // Not full: only the left and top limits.
    bool IsGRInvalidate(const Outlines& outlines, int32_t dx, int32_t dy, bool full) const;
    int HitOverlapGRType(const Outlines& outlines, int32_t dx, int32_t dy) const;
    // An empty group: 0 and flags 0.
    int32_t HitDistanceGRBoder(const Outlines& outlines, int32_t dx, int32_t dy,
                               int32_t& flags) const;

    // Appends the pieces overlapping the moved outline (pieces whose
    // rectangle is within grow times the first piece's size), stopping once
    // hits holds limit; true when hits is not empty, or pieces is.
    bool HitOutline(Pieces& hits, const Pieces& pieces, const KMOutline* outline, int32_t dx,
                    int32_t dy, int grow, int limit) const;
    bool HitOutlineGR(Pieces& hits, const Pieces& pieces, const Outlines& outlines, int32_t dx,
                      int32_t dy, int grow, int limit) const;
    // The nearest travel toward a piece: dir 1 toward +, 2 toward -; nearest
    // the touched outline (null and index -1 when none, then 0).
    int32_t HitDistanceX(KMOutline** nearest, const Pieces& pieces, const KMOutline* outline,
                         int32_t dir, int32_t* index) const;
    int32_t HitDistanceY(KMOutline** nearest, const Pieces& pieces, const KMOutline* outline,
                         int32_t dir, int32_t* index) const;
    int32_t HitConstDistanceX(KMOutline** nearest, const Pieces& pieces,
                              const KMOutline* outline, int32_t dir, int32_t* index) const;
    int32_t HitConstDistanceY(KMOutline** nearest, const Pieces& pieces,
                              const KMOutline* outline, int32_t dir, int32_t* index) const;
    int32_t HitDistanceA(KMOutline** nearest, const Pieces& pieces, const KMOutline* outline,
                         int32_t angle, int32_t* index) const;
    int32_t HitConstDistanceA(KMOutline** nearest, const Pieces& pieces,
                              const KMOutline* outline, int32_t angle, int32_t* index) const;
    // Over the slide directions in flags (1, 4, 2, 8 in that order) from the
    // outline moved by (dx, dy); flags becomes the chosen one, 0 for none.
    int32_t HitDistanceXY(KMOutline** nearest, const Pieces& pieces, const KMOutline* outline,
                          int32_t dx, int32_t dy, int32_t& flags) const;
    int32_t HitConstDistanceXY(KMOutline** nearest, const Pieces& pieces,
                               const KMOutline* outline, int32_t dx, int32_t dy,
                               int32_t& flags) const;
    int32_t HitDistanceGRX(KMOutline** nearest, const Pieces& pieces, const Outlines& outlines,
                           int32_t dir, int32_t* index) const;
    int32_t HitDistanceGRY(KMOutline** nearest, const Pieces& pieces, const Outlines& outlines,
                           int32_t dir, int32_t* index) const;
    int32_t HitConstDistanceGRX(KMOutline** nearest, const Pieces& pieces,
                                const Outlines& outlines, int32_t dir, int32_t* index) const;
    int32_t HitConstDistanceGRY(KMOutline** nearest, const Pieces& pieces,
                                const Outlines& outlines, int32_t dir, int32_t* index) const;
    int32_t HitDistanceGRXY(KMOutline** nearest, const Pieces& pieces, const Outlines& outlines,
                            int32_t dx, int32_t dy, int32_t& flags) const;
    int32_t HitConstDistanceGRXY(KMOutline** nearest, const Pieces& pieces,
                                 const Outlines& outlines, int32_t dx, int32_t dy,
                                 int32_t& flags) const;
    // Every piece the moved outline faces on both axes, with its x and y
    // travel (per axis the smaller, toward + on a tie).
    void HitDistanceAXY(Pieces& hits, std::vector<int32_t>& xs, std::vector<int32_t>& ys,
                        const Pieces& pieces, const KMOutline* outline, int32_t dx,
                        int32_t dy) const;

    // The stripe grid of the fabric (mm; the context is not used).
    void _GetGridPointPos(int& col, int& row, int32_t& dx, int32_t& dy, double x,
                          double y) const;
    void _GetRevGridPointPos(double& x, double& y, int32_t dx, int32_t dy, bool flipX,
                             bool flipY) const;
    bool FindGridCrossPoint(const KDC* dc, double& x, double& y, double px, double py) const;
    bool FindGridCenterPoint(const KDC* dc, double& x, double& y, double px, double py) const;
    bool FindGridMixPoint(const KDC* dc, double& x, double& y, double px, double py) const;
    bool FindNearestGridLine(bool& foundX, double& fromX, double& lineX, bool& foundY,
                             double& fromY, double& lineY, double x1, double y1, double x2,
                             double y2) const;

private:
    struct Placed {
        int count = 0;
        int left = 0;
        int right = 0;
        int reversed = 0;
    };
    // The placed copies of a source piece, the parts of a cut piece once.
    Placed PlacedOf(const KMMarkEnding* piece) const;
    static int SetsOf(const KMMarkEnding* piece, const Placed& placed);
    int SuitCountOverSizes(const KMFile* onlyFile, const std::string* onlySize) const;
    void Expansion(double& fx, double& fy) const;
    // The box of every placed piece; false without any.
    bool PlacedExtent(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;

    int32_t m_markMode = 0;
    KMBedInfo m_bedInfo;
    KMaterial m_material;
    KPutOutControl m_switches;
    KSplitGrid m_splitGrid;
    Files m_files;
    Arranges m_arranges;
    KArrangeInfo m_arrangeInfo;
    std::unique_ptr<KMBed> m_backBed;
    int32_t m_tempLeft = 0;
    int32_t m_tempTop = 0;
    int32_t m_tempRight = 0;
    int32_t m_tempBottom = 0;
};
