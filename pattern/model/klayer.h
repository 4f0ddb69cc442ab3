#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/base/kownedtables.h"

class KFile;
class KFrame;
class KObject;
class KPattern;
class KPatternGroup;
class KReadCopyData;
class KReadData;
class KSource;

// The root of one pattern design. It owns the data frame (which owns every
// object, value and rule of the design), the design frames, the pieces and the
// pattern groups, and keeps the selection, the hot objects, the selected frame
// and group, and the two design-wide grading settings it hands to each piece
// it receives. The whole-design operations run here: recomputation, putting
// the rules into dependency order, replacing an object everywhere, the
// size-table columns, arranging, copying, mirroring and rotating pieces, and
// the pattern-file block.
class KLayer {
public:
    KLayer();
    KLayer(const KLayer&) = delete;
    KLayer& operator=(const KLayer&) = delete;
    virtual ~KLayer();

    void SetName(const std::string& name) { m_name = name; }
    std::string GetName() const { return m_name; }
    KFrame* GetDataFrame() const { return m_dataFrame.get(); }

    // Design frames, owned. AddFrame links the frame to the data frame.
    int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
    KFrame* GetAtFrame(int i) const;
    int FindFrame(const KFrame* frame) const;
    // Hands the frame back to the caller; null outside the list.
    std::unique_ptr<KFrame> RemoveAtFrame(int i);
    void AddFrame(std::unique_ptr<KFrame> frame);

    // Pieces, owned. AddPattern gives the piece's grading data the layer's
    // horizontal-grain flag and grading method; it does not link the piece to
    // the data frame, the caller does.
    int GetPatternCount() const { return static_cast<int>(m_patterns.size()); }
    KPattern* GetAtPattern(int i) const;
    int FindPattern(const KPattern* piece) const;
    std::unique_ptr<KPattern> RemoveAtPattern(int i);
    void AddPattern(std::unique_ptr<KPattern> piece);

    // Pattern groups, owned.
    int GetPatternGroupCount() const { return static_cast<int>(m_groups.size()); }
    void AddPatternGroup(std::unique_ptr<KPatternGroup> group);
    KPatternGroup* GetAtPatternGroup(int i) const;
    std::unique_ptr<KPatternGroup> RemoveAtPatternGroup(int i);
    // Index of the first group holding the piece, -1.
    int FindPatternGroup(const KPattern* piece) const;

    // Selection: no null, no duplicate.
    int GetSelObjectCount() const { return static_cast<int>(m_selected.size()); }
    KObject* GetAtSelObject(int i) const;
    void AddSelObject(KObject* object);
    void SetSelObject(KObject* object);
    void RemoveAtSelObject(int i);
    void RemoveAllSelObject() { m_selected.clear(); }
    // Hot objects: no null; the same object may be listed twice.
    int GetHotObjectCount() const { return static_cast<int>(m_hot.size()); }
    KObject* GetAtHotObject(int i) const;
    void AddHotObject(KObject* object);
    void SetHotObject(KObject* object);
    void RemoveAllHotObject() { m_hot.clear(); }

    void SetSelFrame(KFrame* frame) { m_selFrame = frame; }
    KFrame* GetSelFrame() const { return m_selFrame; }
    // The group's index, or 0 for a group the layer does not hold.
    void SetSelGroup(const KPatternGroup* group);
    // None without groups; the group at the selected index when in range,
    // otherwise the first.
    KPatternGroup* GetSelGroup() const;
    int GetSelGroupIndex() const { return m_selGroup; }

    void SetHorzZhiBan(bool horizontal) { m_horzZhiBan = horizontal; }
    bool GetHorzZhiBan() const { return m_horzZhiBan; }
    void SetMarkMethod(int method) { m_markMethod = method; }
    int GetMarkMethod() const { return m_markMethod; }
    void SaveMarkEnding(KFile*) const {}
    void LoadMarkEnding(KFile*) {}

    // Every rule of the data frame in list order, then the pieces' seam data
    // and annotations; the simple-data list is rebuilt around it.
    void CreateAll(KObject* unused);
    // One piece, or every piece for null.
    void CreateAllPATData(KPattern* piece);
    // The data frame, every design frame, every piece.
    void Collect(KReadData* data) const;
    void CollectData(KReadData* data) const;
    // Whether every rule reference to obj may become other: other has a rule,
    // and nothing on the way up from other is obj or lacks a rule.
    int CanReplaceObject(const KObject* object, const KObject* other) const;
    // 1 when obj was replaced by other in every rule and piece, 0 refused.
    int ReplaceObject(KObject* object, KObject* other);
    // Puts the data frame's rules into dependency order, the pieces' outline
    // rules last unless needed earlier. False, with the list as it was, when
    // the rules depend on one another in a cycle.
    bool CleanData();
    // Deletes everything; MarkMethod stays, HorzZhiBan comes from the system
    // setting again.
    void EmptyData();
    // A copy of the whole design for undo. The copy context must hold the
    // clones of everything this layer collects (a null context makes its own);
    // the clones go to the target.
    std::unique_ptr<KLayer> Clone(KReadCopyData* copy) const;
    void Clone(KReadCopyData* copy, KLayer& target) const;
    // Lays the visible pieces out in a grid for the all-pieces view.
    void AutoArrange();

    // Size-table columns, passed to every piece's grading data.
    int IsCorrelationTableCol() const;
    void AddSizeTableCol();
    void InsertSizeTableCol(int i);
    void MoveSizeTableCol(long from, long to, int unused);
    void DeleteSizeTableCol(int i);

    // Whether every point of the piece is free: a curve-free point or a
    // reference point without a reference.
    bool CanCopyPattern(const KPattern* piece) const;
    // A copy named "复制" + the piece's name, appended to the layer (and to
    // the selected group when it has a coarse outline); null for no piece.
    KPattern* CopyPattern(KPattern* piece, bool mirrorX, bool mirrorY, bool mirrorGrading);
    // A half turn about (cx, cy).
    void MirrorPattern(KPattern* piece, double cx, double cy, bool withGrading);
    // Turns the piece's free points, annotations and grain line; radians.
    void RotatePattern(KPattern* piece, double cx, double cy, double angle, bool withGrading);
    // Reflects the piece about the line through the two points.
    void SymmetryPattern(KPattern* piece, double x1, double y1, double x2, double y2,
                         bool withGrading);

    // The pattern-file block (magic, header, tables, body). Save answers 1
    // when the whole block was written. Load answers 1 when it was read; a
    // file protected by a password loads only with the matching password, and
    // whatever fails leaves this layer as it was.
    int Save(KFile* file) const;
    int Load(KFile* file, const std::string& password = std::string());
    // The layer body alone, with the context that resolves indexes.
    bool Save(KFile* file, KReadData* data) const;
    int Load(KFile* file, KReadData* data);
    // Whether the block at the file's position (after the document's length
    // word) has a password; the position stays.
    static bool GetProtect(KFile* file);

    // Exchanges the whole content with other: a loader reads into a fresh
    // layer and takes it over only when the read succeeded.
    void Swap(KLayer& other) noexcept;
    // Takes objects, values and rules into the layer: those the data frame
    // lists become the data frame's, the rest the layer keeps until it is
    // emptied, so that whatever refers to them stays valid. When memory runs
    // out first, no frame of the layer lists them any more and they are
    // freed: the layer holds what it held before they were listed.
    void Adopt(KOwnedTables tables);
    // Drops the tables' items from every list of the layer (its data frame,
    // frames, pieces, selection): what undoes listing them when they cannot
    // be adopted. Allocates nothing; reorders the tables.
    void Unlist(KOwnedTables& tables);

private:
    std::string m_name;
    std::unique_ptr<KFrame> m_dataFrame;
    std::vector<std::unique_ptr<KFrame>> m_frames;
    std::vector<std::unique_ptr<KPattern>> m_patterns;
    std::vector<std::unique_ptr<KPatternGroup>> m_groups;
    std::vector<KObject*> m_selected;
    std::vector<KObject*> m_hot;
    KFrame* m_selFrame = nullptr;
    int m_selGroup = -1;
    bool m_horzZhiBan = false;
    int m_markMethod = 0;
    KOwnedTables m_unlisted;  // adopted things no list of the data frame holds
};
