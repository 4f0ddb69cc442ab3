#pragma once

#include <unordered_set>
#include <vector>

#include "pattern/model/kcollect.h"

class KData;
class KFrame;
class KLayer;
class KMeasureData;
class KObject;
class KPattern;
class KSource;

// Deletes objects of one layer with everything built from them through the
// rules: the rules involved, the pieces that lose their clean outline and
// the leftovers nothing uses any more. It can also report beforehand what a
// deletion would take with it. Afterwards no frame, piece, rule or group of
// the layer refers to anything deleted, and the selection is empty.
class KDeleteObject {
public:
    KDeleteObject() = default;
    virtual ~KDeleteObject() = default;

    // With followFormulas 0, deleting a measure data does not follow the
    // formulas that name it.
    void SetLayer(KLayer* layer, int followFormulas = 1);

    bool DeleteObject(KCollect& objects);
    bool DeleteFrame(KFrame* frame);
    bool DeletePattern(KPattern* piece);
    bool DeleteLayer(KLayer* layer);

    // What DeleteObject(in) deletes through dependency, appended to out
    // unless listed there.
    void GetDeleteConnectObject(KCollect& out, KCollect& in);
    // The measure data among it.
    void GetDeleteConnectMDataObject(KCollect& out, KCollect& in);
    // The pieces deleting in would remove.
    void GetDeleteConnectPattern(std::vector<KPattern*>& outPieces, KCollect& in);

private:
    // The list being built keeps a set beside it for cheap membership.
    struct Closure {
        KCollect list;
        std::unordered_set<const KObject*> listed;
        bool Add(KObject* object);
    };

    void _SearchDelObject(Closure& closure, KObject* object);
    void _SearchDelMeasureData(Closure& closure, KMeasureData* measure);
    void _DeleteObject(const KCollect& objects);
    void _DeleteData(std::vector<KData*>& values);
    void _DeletePattern(KPattern* piece);
    void _DeleteObjectEnd();
    void _eSearchDelObject(KCollect& objects) const;
    void _eSearchDelData(std::vector<KData*>& values) const;
    // Whether the data frame listed it (and so owned it).
    bool _RemoveObject(KObject* object);
    bool _RemoveData(KData* value);
    bool _RemoveSource(KSource* rule);

    // The closure of the objects, deleted with their rules; then the pieces
    // this left without clean outline.
    void DeleteClosure(const KCollect& objects);
    void DeletePiecesWithoutOutline();
    bool Holds(const KPattern* piece) const;

    KLayer* m_layer = nullptr;
    int m_followFormulas = 1;
    // Pieces whose deletion has begun; nested deletions leave them alone.
    std::unordered_set<const KPattern*> m_deleting;
};
