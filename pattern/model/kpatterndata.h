#pragma once

#include <memory>
#include <vector>

#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/knetdata.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpleatedata.h"
#include "pattern/model/kplydata.h"
#include "pattern/model/kshrinkdata.h"
#include "pattern/model/ksymboldata.h"
#include "pattern/model/kzhikoulinedata.h"

class KDC;
class KFile;
class KPattern;
class KReadCopyData;
class KReadData;

// The annotations of one piece, nine owned lists in the order they are
// stored: symbols, grids, inner marks, outer notches, mark lines, darts,
// pleats, edge lines, shrinkage marks. Annotations only refer to objects of
// the piece; Create recomputes their shapes from them.
//
// Getters and removers by position take a valid index. A remover hands the
// item over; an adder tells the item its piece.
class KPatternData {
public:
    template <typename T>
    using List = std::vector<std::unique_ptr<T>>;

    KPatternData();
    KPatternData(const KPatternData&) = delete;
    KPatternData& operator=(const KPatternData&) = delete;
    ~KPatternData();

    // Whether the object is an annotation (type ids 101 to 109).
    static bool IsPATDataObject(const KObject* object);

    List<KSymbolData>& GetSymbolDataA() { return m_symbols; }
    int GetSymbolDataCount() const { return Count(m_symbols); }
    KSymbolData* GetAtSymbolData(int i) const { return m_symbols[static_cast<size_t>(i)].get(); }
    void AddSymbolData(std::unique_ptr<KSymbolData> item);
    std::unique_ptr<KSymbolData> RemoveAtSymbolData(int i) { return Take(m_symbols, i); }
    int FindSymbolData(const KSymbolData* item) const { return Find(m_symbols, item); }
    KSymbolData* FindSymbolData(KDC* dc, double x, double y, int tol) const;

    List<KNetData>& GetNetDataA() { return m_nets; }
    int GetNetDataCount() const { return Count(m_nets); }
    KNetData* GetAtNetData(int i) const { return m_nets[static_cast<size_t>(i)].get(); }
    void AddNetData(std::unique_ptr<KNetData> item);
    std::unique_ptr<KNetData> RemoveAtNetData(int i) { return Take(m_nets, i); }
    int FindNetData(const KNetData* item) const { return Find(m_nets, item); }
    KNetData* FindNetData(KDC* dc, double x, double y, int tol) const;

    List<KInnerFlag>& GetInnerFlagA() { return m_inners; }
    int GetInnerFlagDataCount() const { return Count(m_inners); }
    KInnerFlag* GetAtInnerFlagData(int i) const { return m_inners[static_cast<size_t>(i)].get(); }
    void AddInnerFlagData(std::unique_ptr<KInnerFlag> item);
    std::unique_ptr<KInnerFlag> RemoveAtInnerFlagData(int i) { return Take(m_inners, i); }
    int FindInnerFlagData(const KInnerFlag* item) const { return Find(m_inners, item); }
    KInnerFlag* FindInnerFlagData(KDC* dc, double x, double y, int tol) const;
    // Appends every mark whose fresh shape touches the box; the list's length.
    int FindInnerFlagData(KDC* dc, double l, double t, double r, double b,
                          std::vector<KObject*>& found) const;

    List<KOuterFlag>& GetOuterFlagA() { return m_outers; }
    int GetOuterFlagDataCount() const { return Count(m_outers); }
    KOuterFlag* GetAtOuterFlagData(int i) const { return m_outers[static_cast<size_t>(i)].get(); }
    void AddOuterFlagData(std::unique_ptr<KOuterFlag> item);
    std::unique_ptr<KOuterFlag> RemoveAtOuterFlagData(int i) { return Take(m_outers, i); }
    int FindOuterFlagData(const KOuterFlag* item) const { return Find(m_outers, item); }
    KOuterFlag* FindOuterFlagData(KDC* dc, double x, double y, int tol) const;
    // Appends every notch whose stored shape touches the box.
    int FindOuterFlagData(KDC* dc, double l, double t, double r, double b,
                          std::vector<KObject*>& found) const;

    List<KFlagLineData>& GetFlagLineDataA() { return m_flagLines; }
    int GetFlagLineDataCount() const { return Count(m_flagLines); }
    KFlagLineData* GetAtFlagLineData(int i) const {
        return m_flagLines[static_cast<size_t>(i)].get();
    }
    void AddFlagLineData(std::unique_ptr<KFlagLineData> item);
    std::unique_ptr<KFlagLineData> RemoveAtFlagLineData(int i) { return Take(m_flagLines, i); }
    int FindFlagLineData(const KFlagLineData* item) const { return Find(m_flagLines, item); }
    KFlagLineData* FindFlagLineData(KDC* dc, double x, double y, int tol) const;

    List<KPleateData>& GetPleateDataA() { return m_pleates; }
    int GetPleateDataCount() const { return Count(m_pleates); }
    KPleateData* GetAtPleateData(int i) const { return m_pleates[static_cast<size_t>(i)].get(); }
    void AddPleateData(std::unique_ptr<KPleateData> item);
    std::unique_ptr<KPleateData> RemoveAtPleateData(int i) { return Take(m_pleates, i); }
    int FindPleateData(const KPleateData* item) const { return Find(m_pleates, item); }
    KPleateData* FindPleateData(KDC* dc, double x, double y, int tol) const;

    List<KPlyData>& GetPlyDataA() { return m_plies; }
    int GetPlyDataCount() const { return Count(m_plies); }
    KPlyData* GetAtPlyData(int i) const { return m_plies[static_cast<size_t>(i)].get(); }
    void AddPlyData(std::unique_ptr<KPlyData> item);
    std::unique_ptr<KPlyData> RemoveAtPlyData(int i) { return Take(m_plies, i); }
    int FindPlyData(const KPlyData* item) const { return Find(m_plies, item); }
    KPlyData* FindPlyData(KDC* dc, double x, double y, int tol) const;

    List<KZhiKouLineData>& GetZhiKouLineDataA() { return m_zhiKous; }
    int GetZhiKouLineDataCount() const { return Count(m_zhiKous); }
    KZhiKouLineData* GetAtZhiKouLineData(int i) const {
        return m_zhiKous[static_cast<size_t>(i)].get();
    }
    void AddZhiKouLineData(std::unique_ptr<KZhiKouLineData> item);
    std::unique_ptr<KZhiKouLineData> RemoveAtZhiKouLineData(int i) { return Take(m_zhiKous, i); }
    int FindZhiKouLineData(const KZhiKouLineData* item) const { return Find(m_zhiKous, item); }
    KZhiKouLineData* FindZhiKouLineData(KDC* dc, double x, double y, int tol) const;

    List<KShrinkData>& GetShrinkDataA() { return m_shrinks; }
    int GetShrinkDataCount() const { return Count(m_shrinks); }
    KShrinkData* GetAtShrinkData(int i) const { return m_shrinks[static_cast<size_t>(i)].get(); }
    void AddShrinkData(std::unique_ptr<KShrinkData> item);
    std::unique_ptr<KShrinkData> RemoveAtShrinkData(int i) { return Take(m_shrinks, i); }
    int FindShrinkData(const KShrinkData* item) const { return Find(m_shrinks, item); }
    KShrinkData* FindShrinkData(KDC* dc, double x, double y, int tol) const;

    // Whether the annotation is in the list of its kind.
    bool FindData(const KObject* object) const;
    // Takes the annotation out of its list and hands it over; none when it
    // is not listed.
    std::unique_ptr<KObject> RemoveAtData(const KObject* object);
    // Deletes every annotation that refers to the object (a symbol's guide
    // line only clears); 1 when one was deleted.
    int DeleteObject(const KObject* object);
    void ReplaceObject(const KObject* from, KObject* to);
    // The objects the annotations refer to (an edge line: its points only).
    void Collect(KReadData* data) const;
    // The values of marks, notches, darts and pleats.
    void CollectData(KReadData* data) const;
    void Create();
    void AttachPAT(KPattern* piece);
    KPattern* GetPattern() const { return m_pattern; }
    // Appends clones of every annotation to the target (a new container
    // when none is given, returned then), behind what it holds.
    std::unique_ptr<KPatternData> Clone(KReadCopyData* copy) const;
    void Clone(KReadCopyData* copy, KPatternData& target) const;

    bool Save(KFile* file, KReadData* data) const;
    // Appends what the record holds. False when the file is short or
    // corrupt (what was read whole stays); references that name nothing
    // load as none.
    bool Load(KFile* file, KReadData* data);

    void _Move(double, double) {}
    void _Rotate(double cx, double cy, double angle);
    void _Symmetry(double x1, double y1, double x2, double y2);

private:
    template <typename T>
    static int Count(const List<T>& list) {
        return static_cast<int>(list.size());
    }
    template <typename T>
    static std::unique_ptr<T> Take(List<T>& list, int i) {
        auto item = std::move(list[static_cast<size_t>(i)]);
        list.erase(list.begin() + i);
        return item;
    }
    template <typename T>
    static int Find(const List<T>& list, const T* item) {
        for (int i = 0; i < Count(list); ++i) {
            if (list[static_cast<size_t>(i)].get() == item) {
                return i;
            }
        }
        return -1;
    }
    template <typename T>
    void Add(List<T>& list, std::unique_ptr<T> item) {
        if (item) {
            item->AttachPAT(m_pattern);
            list.push_back(std::move(item));
        }
    }

    // Calls f with each list of the container, in the stored order.
    template <typename Self, typename F>
    static void EachList(Self& self, F&& f) {
        f(self.m_symbols);
        f(self.m_nets);
        f(self.m_inners);
        f(self.m_outers);
        f(self.m_flagLines);
        f(self.m_pleates);
        f(self.m_plies);
        f(self.m_zhiKous);
        f(self.m_shrinks);
    }

    KPattern* m_pattern = nullptr;  // not owned
    List<KSymbolData> m_symbols;
    List<KNetData> m_nets;
    List<KInnerFlag> m_inners;
    List<KOuterFlag> m_outers;
    List<KFlagLineData> m_flagLines;
    List<KPleateData> m_pleates;
    List<KPlyData> m_plies;
    List<KZhiKouLineData> m_zhiKous;
    List<KShrinkData> m_shrinks;
};
