#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class KDCurve;
class KDPattern;
class KDPoint;
class KFile;
class KImportPiece;
class KLayer;
class KObject;
class KPattern;
class KPoint;
class KSource;

// Imports a digitizer file into a pattern layer: every digitized piece
// becomes a parametric piece whose points are free points, whose outline and
// mark lines are straight lines and curves over them, with its marks, name,
// count, group and point grading over the size columns. The file is read
// into a digitized layer of the importer's own, placed there and thrown away.
class KDigitFileImport {
public:
    static constexpr const char* kNewColumnName = "新号型";
    static constexpr const char* kPieceName = "数字裁片%d";

    // The new KPoint of each digitized point of one piece, in the piece's
    // point order.
    class PointMap {
    public:
        void Add(const KDPoint* digitized, KPoint* point);
        KPoint* Find(const KDPoint* digitized) const;
        const std::vector<KPoint*>& Points() const { return m_order; }

    private:
        std::unordered_map<const KDPoint*, KPoint*> m_found;
        std::vector<KPoint*> m_order;
    };

    // What a split curve made: objects and rules at most once each, and the
    // outline elements in order, none right after itself. New lines, curves
    // and rules are kept by the piece being built.
    struct Split {
        std::vector<KObject*> objects;
        std::vector<KSource*> rules;
        std::vector<KObject*> elements;
        void AddObject(KObject* object);
        void AddRule(KSource* rule);
        void AddElement(KObject* element);

    private:
        std::unordered_set<const void*> m_seen;
    };

    KDigitFileImport();
    virtual ~KDigitFileImport();

    void SetLayer(KLayer* layer) { m_layer = layer; }
    // True when the file was read and its pieces added (also when it holds
    // none); false, with the layer untouched and no undo snapshot, without a
    // layer, a selected design frame or a system size table, or when the
    // file is not a digitizer file.
    bool Import(KFile* file);
    // Called with true when an import starts and false when it ends: the
    // window shows the wait cursor in between. Empty: nothing shown.
    static void SetBusyHook(std::function<void(bool busy)> hook);

    static KPoint* FindDigitPoint(const PointMap& map, const KDPoint* point);
    // Turns a run of mapped points with their kinds into points, lines,
    // curves and rules; kinds are changed where runs end.
    static void SplitCurve(KImportPiece& piece, const std::vector<KPoint*>& points,
                           std::vector<double> kinds, Split& split);
    // The two points that carry the free curve point i of the run.
    static void FindFreePointEnds(const std::vector<KPoint*>& run, std::vector<double>& kinds,
                                  int i, KPoint*& first, KPoint*& second);
    static void CreateOutline(KImportPiece& piece, const KDPattern& digitized, const PointMap& map);
    static void CreateInnerFlag(KPattern& piece, const KDPattern& digitized, const PointMap& map);
    static void CreateOuterFlag(KPattern& piece, const KDPattern& digitized, const PointMap& map);
    static void CreateFlagLine(KImportPiece& piece, const KDPattern& digitized, const PointMap& map);

private:
    KPattern* ImportPiece(KDPattern& digitized, bool horizontal, int columns, int current);

    KLayer* m_layer = nullptr;  // not owned
};
