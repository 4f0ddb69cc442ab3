#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/draw/kcoordinate.h"
#include "core/model/base/kpointerset.h"
#include "pattern/model/kframedata.h"
#include "platform/surface/ksurface.h"

class KComline;
class KData;
class KDataObject;
class KDC;
class KFile;
class KFormula;
class KLine;
class KMeasureData;
class KObject;
class KPoint;
class KPolygon;
class KPolyline;
class KReadCopyData;
class KReadData;
class KSource;
class KText;

// 0 design frame, 1 pattern piece.
using KFrameTYPE = int32_t;

// The views of the design program; only the all-pieces view shifts frames by
// their offsets.
enum KViewStateEnum : int {
    kViewDesign = 1,
    kViewAllPieces = 2,
    kViewOnePiece = 3,
};

// A named container of drawing objects, values and construction rules.
//
// The layer's data frame has no data-frame link: it owns everything it lists
// and deletes it in EmptyData. Every other frame is linked to the data frame
// and only lists things: whatever is added to it is added to the data frame
// too, and its rule operations act on the data frame's one rule list.
//
// Ten lists, in the order used everywhere here (lists, record): points,
// lines, polylines, compound lines, outlines, formulas, texts, measure data,
// values, rules. Positional accessors answer null, or do nothing, outside a
// list. Hit and box finders skip invisible objects.
class KFrame {
public:
    // Kind bits of FindObject.
    static constexpr long kFindPoint = 0x1;
    static constexpr long kFindLine = 0x2;
    static constexpr long kFindPolyline = 0x4;
    static constexpr long kFindComline = 0x8;
    static constexpr long kFindOutline = 0x10;
    static constexpr long kFindFormula = 0x20;
    static constexpr long kFindText = 0x40;
    static constexpr long kFindLineOrPolyline = kFindLine | kFindPolyline;
    static constexpr long kFindPointLineOrPolyline = kFindPoint | kFindLine | kFindPolyline;
    // Hit kinds of a formula's text, frame and leader line.
    static constexpr long kHitFormulaText = 0x20020;
    static constexpr long kHitFormulaFrame = 0x10020;
    static constexpr long kHitFormulaLine = 0x40020;
    // Pick distance of FindObject, device pixels.
    static constexpr int kPickTolerance = 4;
    // Margin about the drawing in a thumbnail, mm.
    static constexpr double kBitmapMargin = 20;

    KFrame();
    KFrame(const KFrame&) = delete;
    KFrame& operator=(const KFrame&) = delete;
    virtual ~KFrame();

    virtual int GetFrameID() const { return 0; }

    void SetName(const std::string& name) { m_name = name; }
    std::string GetName() const { return m_name; }
    void SetVisible(int visible) { m_visible = visible; }
    int GetVisible() const { return m_visible; }
    void SetFrameTYPE(KFrameTYPE type) { m_frameType = type; }
    KFrameTYPE GetFrameTYPE() const { return m_frameType; }
    void SetCoordinate(const KCoordinate& coordinate) { m_coordinate = coordinate; }
    KCoordinate GetCoordinate() const { return m_coordinate; }
    // A frame is never its own data frame: linking to itself clears the link.
    void SetDataFrame(KFrame* dataFrame) { m_dataFrame = dataFrame == this ? nullptr : dataFrame; }
    KFrame* GetDataFrame() const { return m_dataFrame; }
    KFrameData& GetFrameData() { return m_frameData; }

    // Counts.
    virtual int GetPointCount() const { return Count(m_points); }
    virtual int GetLineCount() const { return Count(m_lines); }
    virtual int GetPolylineCount() const { return Count(m_polylines); }
    virtual int GetComlineCount() const { return Count(m_comlines); }
    virtual int GetOutlineCount() const { return Count(m_outlines); }
    virtual int GetFormulaCount() const { return Count(m_formulas); }
    virtual int GetTextCount() const { return Count(m_texts); }
    virtual int GetMeasureDataCount() const { return Count(m_measures); }
    virtual int GetDataCount() const { return Count(m_datas); }
    virtual int GetSourceCount() const;

    // Positional setters: overwrite the slot. SetAtSource always writes the
    // frame's own rule list.
    virtual void SetAtPoint(int i, KPoint* p) { SetAt(m_points, i, p); }
    virtual void SetAtLine(int i, KLine* p) { SetAt(m_lines, i, p); }
    virtual void SetAtPolyline(int i, KPolyline* p) { SetAt(m_polylines, i, p); }
    virtual void SetAtComline(int i, KComline* p) { SetAt(m_comlines, i, p); }
    virtual void SetAtOutline(int i, KPolygon* p) { SetAt(m_outlines, i, p); }
    virtual void SetAtFormula(int i, KFormula* p) { SetAt(m_formulas, i, p); }
    virtual void SetAtText(int i, KText* p) { SetAt(m_texts, i, p); }
    virtual void SetAtMeasureData(int i, KMeasureData* p) { SetAt(m_measures, i, p); }
    virtual void SetAtData(int i, KData* p) { SetAt(m_datas, i, p); }
    virtual void SetAtSource(int i, KSource* p) { SetAt(m_sources, i, p); }

    // Positional getters.
    virtual KPoint* GetAtPoint(int i) const { return At(m_points, i); }
    virtual KLine* GetAtLine(int i) const { return At(m_lines, i); }
    virtual KPolyline* GetAtPolyline(int i) const { return At(m_polylines, i); }
    virtual KComline* GetAtComline(int i) const { return At(m_comlines, i); }
    virtual KPolygon* GetAtOutline(int i) const { return At(m_outlines, i); }
    virtual KFormula* GetAtFormula(int i) const { return At(m_formulas, i); }
    virtual KText* GetAtText(int i) const { return At(m_texts, i); }
    virtual KMeasureData* GetAtMeasureData(int i) const { return At(m_measures, i); }
    virtual KData* GetAtData(int i) const { return At(m_datas, i); }
    virtual KSource* GetAtSource(int i) const;

    // Adders: append unless listed (null is ignored), then hand the same to
    // the data frame's adder when linked.
    virtual void AddPoint(KPoint* p);
    virtual void AddLine(KLine* p);
    virtual void AddPolyline(KPolyline* p);
    virtual void AddComline(KComline* p);
    virtual void AddOutline(KPolygon* p);
    virtual void AddFormua(KFormula* p);
    virtual void AddText(KText* p);
    virtual void AddMeasureData(KMeasureData* p);
    // By the object id (1, 2, 3, 5, 4, 12, 11, 15); anything else is ignored.
    virtual void AddObject(KObject* object);
    virtual void AddData(KData* p);
    // To the data frame's rule list when linked, the own one otherwise.
    virtual void AddSource(KSource* rule);
    // Nothing when the rule is listed; appended when ref is not; otherwise
    // right after ref (where >= 0) or right before it (where < 0).
    virtual void InsertAtSource(KSource* ref, KSource* rule, int where);

    // Positional removers: remove the entry, delete nothing.
    virtual void RemoveAtPoint(int i) { RemoveAt(m_points, i); }
    virtual void RemoveAtLine(int i) { RemoveAt(m_lines, i); }
    virtual void RemoveAtPolyline(int i) { RemoveAt(m_polylines, i); }
    virtual void RemoveAtComline(int i) { RemoveAt(m_comlines, i); }
    virtual void RemoveAtOutline(int i) { RemoveAt(m_outlines, i); }
    virtual void RemoveAtFormula(int i) { RemoveAt(m_formulas, i); }
    virtual void RemoveAtText(int i) { RemoveAt(m_texts, i); }
    virtual void RemoveAtMeasureData(int i) { RemoveAt(m_measures, i); }
    // Only a KData (value id 5) is looked for; whether it was listed.
    virtual bool RemoveAtData(KDataObject* value);
    virtual void RemoveAtData(int i) { RemoveAt(m_datas, i); }
    // The first occurrence; whether it was listed.
    virtual bool RemoveAtSource(KSource* rule);
    virtual void RemoveAtSource(int i);
    // From the list of its kind; the frame data also drops every V-combine
    // shape that refers to it. Whether it was listed. The data frame is not
    // touched and nothing is deleted but those shapes.
    virtual bool RemoveAtObject(KObject* object);

    // Finders of each kind: by box (visible objects touching it appended to
    // the list), by hit (the first visible object hit, null for none) and by
    // pointer (the index, -1 for none).
    virtual void FindPoint(KDC* dc, double l, double t, double r, double b,
                           std::vector<KObject*>& found) const;
    virtual KPoint* FindPoint(KDC* dc, double x, double y, double tolerance) const;
    virtual int FindPoint(const KPoint* p) const { return Find(m_points, p); }
    virtual void FindLine(KDC* dc, double l, double t, double r, double b,
                          std::vector<KObject*>& found) const;
    virtual KLine* FindLine(KDC* dc, double x, double y, double tolerance) const;
    virtual int FindLine(const KLine* p) const { return Find(m_lines, p); }
    virtual void FindPolyline(KDC* dc, double l, double t, double r, double b,
                              std::vector<KObject*>& found) const;
    virtual KPolyline* FindPolyline(KDC* dc, double x, double y, int tolerance) const;
    virtual int FindPolyline(const KPolyline* p) const { return Find(m_polylines, p); }
    virtual void FindComline(KDC* dc, double l, double t, double r, double b,
                             std::vector<KObject*>& found) const;
    virtual KComline* FindComline(KDC* dc, double x, double y, int tolerance) const;
    virtual int FindComline(const KComline* p) const { return Find(m_comlines, p); }
    virtual void FindOutline(KDC* dc, double l, double t, double r, double b,
                             std::vector<KObject*>& found) const;
    virtual KPolygon* FindOutline(KDC* dc, double x, double y, int tolerance) const;
    virtual int FindOutline(const KPolygon* p) const { return Find(m_outlines, p); }
    virtual void FindFormula(KDC* dc, double l, double t, double r, double b,
                             std::vector<KObject*>& found) const;
    // A hit on the text, the frame or the leader line; the tolerance is not
    // used.
    virtual KFormula* FindFormula(KDC* dc, double x, double y, double tolerance) const;
    virtual int FindFormula(const KFormula* p) const { return Find(m_formulas, p); }
    virtual void FindTextA(KDC* dc, double l, double t, double r, double b,
                           std::vector<KObject*>& found) const;
    virtual KText* FindTextA(KDC* dc, double x, double y, double tolerance) const;
    virtual int FindTextA(const KText* p) const { return Find(m_texts, p); }
    virtual int FindMeasureData(const KMeasureData* p) const { return Find(m_measures, p); }
    // The box finders of the kinds whose bits are set, in bit order.
    virtual void FindObject(KDC* dc, double l, double t, double r, double b, long kinds,
                            std::vector<KObject*>& found) const;
    // The first hit in bit order with tolerance 4; the hit kind is the kind's
    // bit, for a formula the hit kind of its text, frame or leader line.
    virtual KObject* FindObject(KDC* dc, double x, double y, long kinds, long* hitKind) const;
    // Whether the object is listed; false for null, measure data and other ids.
    virtual bool FindObject(const KObject* object) const;
    virtual int FindData(const KData* p) const { return Find(m_datas, p); }
    virtual int FindSource(const KSource* rule) const;
    virtual KFormula* FindFormulaText(KDC* dc, double x, double y, int tolerance) const;
    virtual KFormula* FindFormulaFrame(KDC* dc, double x, double y, int tolerance) const;
    virtual KFormula* FindFormulaLine(KDC* dc, double x, double y, int tolerance) const;

    // Without a data-frame link deletes everything listed; then, always,
    // clears the name, the first three coordinates and the link and empties
    // the lists. Frame type, visible flag and the fourth coordinate stay.
    virtual void EmptyData();
    // The objects, then the values, then the own rules.
    virtual void Collect(KReadData* data) const;
    virtual void CollectData(KReadData* data) const;
    // Every entry of this frame's own lists in the order KFrame::Collect
    // meets them (objects in record order, values, rules), repeats and all.
    template <typename VisitObject, typename VisitData, typename VisitSource>
    void ForEachEntry(VisitObject object, VisitData data, VisitSource source) const {
        ForEachObjectList([&object](const auto& list) {
            for (KObject* item : list) {
                object(item);
            }
        });
        for (KData* value : m_datas) {
            data(value);
        }
        for (KSource* rule : m_sources) {
            source(rule);
        }
    }
    // Drops from this frame's own ten lists every entry drop(entry) holds
    // for, the rest keeping their order; allocates nothing. drop is called
    // with a KObject*, a KData* or a KSource*.
    template <typename Drop>
    void RemoveEntriesIf(Drop drop) {
        const auto erase = [&drop](auto& list) {
            std::erase_if(list, [&drop](const auto* entry) { return drop(entry); });
        };
        erase(m_points);
        erase(m_lines);
        erase(m_polylines);
        erase(m_comlines);
        erase(m_outlines);
        erase(m_formulas);
        erase(m_texts);
        erase(m_measures);
        erase(m_datas);
        erase(m_sources);
    }
    // The frame record: name, type, visible, coordinates, the ten lists.
    virtual bool Save(KFile* file, KReadData* data) const;
    // Appends what the record lists; false, with the frame unchanged, for a
    // short record or a count beyond what is left. Indexes that name nothing
    // of the list's kind add nothing.
    virtual bool Load(KFile* file, KReadData* data);
    // The ten lists alone.
    virtual bool SaveDepartment(KFile* file, KReadData* data) const;
    virtual bool LoadDepartment(KFile* file, KReadData* data);
    // Measure data are not counted.
    virtual bool IsEmpty() const;
    // The box of the visible points, lines, polylines, compound lines and
    // outlines whose left and top are not below 0; the outputs stay as they
    // are when nothing counts.
    virtual void Rect(double& l, double& t, double& r, double& b) const;
    // Kind 1 points, 2 lines, 3 polylines, 4 outlines, 11 texts.
    virtual void Draw(KDC* dc, int kind) const;
    // A white cx by cy thumbnail of the drawing in black; a null image when
    // there is nothing with an extent to show.
    virtual QImage CreateBitmap(int cx, int cy) const;
    // Every rule of the rule list in order (values, then Create), then the
    // frame data; the simple-data list is rebuilt after measurements and at
    // the end.
    virtual void CreateAll(KObject* unused);

    // A new frame with name, type, visible flag, coordinates and the clones
    // of everything listed (own rules only); no link, no frame data.
    std::unique_ptr<KFrame> Clone(KReadCopyData* copy) const;
    void Clone(KReadCopyData* copy, KFrame& target) const;

    // Offset of the frame added (LToG) or taken away (GToL); mm.
    void LToG(KDC* dc, double& x, double& y) const;
    void GToL(KDC* dc, double& x, double& y) const;
    // LToG and GToL of the frame in the all-pieces view only.
    static void VLToG(KFrame* frame, KDC* dc, double& x, double& y);
    static void VGToL(KFrame* frame, KDC* dc, double& x, double& y);
    // In the all-pieces view the context shifts what it draws next by the
    // frame's offset.
    static void AttachCoord(KDC* dc, KFrame* frame);

    static void SetViewState(KViewStateEnum state) { s_viewState = state; }
    static KViewStateEnum GetViewState() { return s_viewState; }
    static void SetViewPState(KViewStateEnum state) { s_viewPState = state; }
    static KViewStateEnum GetViewPState() { return s_viewPState; }
    static void SetViewCustomMode(int mode) { s_viewCustomMode = mode; }
    static int GetViewCustomMode() { return s_viewCustomMode; }
    static void SetViewSelectMode(int mode) { s_viewSelectMode = mode; }
    static int GetViewSelectMode() { return s_viewSelectMode; }

private:
    struct Record;

    template <typename T>
    static int Count(const std::vector<T*>& list) {
        return static_cast<int>(list.size());
    }
    template <typename T>
    static T* At(const std::vector<T*>& list, int i) {
        return i >= 0 && i < Count(list) ? list[static_cast<size_t>(i)] : nullptr;
    }
    template <typename T>
    void SetAt(std::vector<T*>& list, int i, T* item) {
        if (i >= 0 && i < Count(list)) {
            list[static_cast<size_t>(i)] = item;
            m_listed.Insert(item);
        }
    }
    template <typename T>
    static void RemoveAt(std::vector<T*>& list, int i) {
        if (i >= 0 && i < Count(list)) {
            list.erase(list.begin() + i);
        }
    }
    template <typename T>
    static int Find(const std::vector<T*>& list, const T* item) {
        for (int i = 0; i < Count(list); ++i) {
            if (list[static_cast<size_t>(i)] == item) {
                return i;
            }
        }
        return -1;
    }
    // Appends unless null or listed. Only what the set of listed items holds
    // can be listed, so only those are looked for in the list.
    template <typename T>
    void Append(std::vector<T*>& list, T* item) {
        if (!item) {
            return;
        }
        if (!m_listedWhole) {
            RebuildListed();
        }
        if (!m_listed.Insert(item) && Find(list, item) >= 0) {
            return;
        }
        list.push_back(item);
    }
    void RebuildListed();
    // The object lists in record order: points, lines, polylines, compound
    // lines, outlines, formulas, texts, measure data.
    template <typename Visit>
    void ForEachObjectList(Visit visit) const {
        visit(m_points);
        visit(m_lines);
        visit(m_polylines);
        visit(m_comlines);
        visit(m_outlines);
        visit(m_formulas);
        visit(m_texts);
        visit(m_measures);
    }

    bool ReadLists(KFile* file, Record& record) const;
    void WriteLists(KFile* file, KReadData* data) const;
    void ApplyLists(const Record& record, KReadData* data);

    std::string m_name;
    KFrameTYPE m_frameType = 0;
    KFrame* m_dataFrame = nullptr;  // not owned
    int32_t m_visible = 1;
    KCoordinate m_coordinate;
    std::vector<KPoint*> m_points;
    std::vector<KLine*> m_lines;
    std::vector<KPolyline*> m_polylines;
    std::vector<KComline*> m_comlines;
    std::vector<KPolygon*> m_outlines;
    std::vector<KFormula*> m_formulas;
    std::vector<KText*> m_texts;
    std::vector<KMeasureData*> m_measures;
    std::vector<KData*> m_datas;
    std::vector<KSource*> m_sources;
    // Everything the lists hold, and perhaps some of what they held: a
    // superset while m_listedWhole, rebuilt on the next add after the lists
    // were filled or emptied as a whole.
    KPointerSet m_listed;
    bool m_listedWhole = true;
    KFrameData m_frameData;

    static KViewStateEnum s_viewState;
    static KViewStateEnum s_viewPState;
    static int s_viewCustomMode;
    static int s_viewSelectMode;
};
