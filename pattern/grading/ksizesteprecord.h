#pragma once

#include <memory>
#include <vector>

#include "core/model/values/kdata.h"
#include "core/model/values/kdata2.h"

class KFile;
class KReadData;

// Size-step list: one value pair per size column of the current size group.
// Entry k holds the step between column k and its neighbour towards the base
// (current) column; the base column's own entry is never used. Value 0 of a
// pair is the x (head) component, value 1 the y (tail) component.
using KSizeStepList = std::vector<std::unique_ptr<KData2>>;

// What point and line grading records share: the owned size-step list, or
// none, and its operations. A record without a list uses its two single
// values as the step of every column; one with an empty list is still tied
// to the size table's columns.
class KSizeStepRecord {
public:
    // Deletes any list and starts an empty one.
    void CreateDataList();
    void DestoryDataList() { m_list.reset(); }
    KSizeStepList* GetDataList() const { return m_list.get(); }
    std::unique_ptr<KSizeStepList>* GetDataListPtr() { return &m_list; }
    // Installs the list as the record's own and hands back the one it had.
    std::unique_ptr<KSizeStepList> SetDataList(std::unique_ptr<KSizeStepList> list);

    // Each of these does nothing without a list.
    void AddDataList(double first, double second);
    // i < 0 replaces every entry; an index beyond the list is ignored.
    void SetAtDataList(int i, double first, double second);
    void RemoveAtDataList(int i);
    // True without a list or when every entry holds exactly these values.
    bool IsEqualDataList(double first, double second) const;

    int IsCorrelationTableCol() const { return m_list ? 1 : 0; }
    void AddSizeTableCol();
    // An index beyond the end first pads the list with empty pairs.
    void InsertSizeTableCol(int i);
    // Column indexes outside the list are ignored.
    void MoveSizeTableCol(long from, long to, int unused);
    void DeleteSizeTableCol(int i) { RemoveAtDataList(i); }

    // The negation of a value: a plain number becomes its negative, any
    // other text t becomes "-(t)"; the value becomes its negative.
    static void NegateValue(KData& value);
    static void NegateValue(KData2& pair, int index);
    // A deep copy; null for null.
    static std::unique_ptr<KSizeStepList> CopyList(const KSizeStepList* list);

protected:
    KSizeStepRecord() = default;
    KSizeStepRecord(const KSizeStepRecord& other);
    KSizeStepRecord& operator=(const KSizeStepRecord& other);
    ~KSizeStepRecord() = default;

    // Offset of size column `column` against the base column of the system
    // size table, from the list or, without one, from the two single values
    // evaluated column by column.
    void StepOffset(KData& first, KData& second, double& dx, double& dy, int column) const;
    // Signs of the first non-zero steps, +1 for zero (see the point record).
    void StepSigns(const KData& first, const KData& second, int& sx, int& sy) const;
    // Negates the component of every entry.
    void NegateList(int index);
    // Count, then the pairs; no list writes count 0.
    void SaveList(KFile* file) const;
    // A count above 0 makes a list; false for a short or corrupt record.
    static bool LoadList(KFile* file, std::unique_ptr<KSizeStepList>& list);
    void CollectList(KReadData* data);

    std::unique_ptr<KSizeStepList> m_list;
};
