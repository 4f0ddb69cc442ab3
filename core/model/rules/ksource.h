#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/base/kloadarena.h"
#include "core/model/base/kruntimeclass.h"
#include "core/model/base/ksaveindex.h"

class KData;
class KDC;
class KProperty;
class KPropertyGroup;
class KFile;
class KObject;
class KReadData;
class KReadCopyData;

// Base of every construction rule: computes its destination objects from its
// source objects and values, so that a change of a parent or of a size can be
// propagated by re-running the rules.
//
// The rule owns its name and its constants only. Destinations, sources, extra
// sources and the values of both value lists belong to the frame that lists
// them: removing an entry never deletes what it points to.
class KSource {
public:
    // Colours of the construction aids (0x00BBGGRR): selected rules and free
    // reference points in red, placed points in green.
    static constexpr uint32_t kAidRed = 0x0000FF;
    static constexpr uint32_t kAidGreen = 0x00FF00;

    // Made in the arena of a document load in scope, else on the heap; deleted
    // as any other (see KLoadArena).
    static void* operator new(size_t size) { return KLoadArena::Allocate(size); }
    static void operator delete(void* item) noexcept { KLoadArena::Release(item); }

    KSource();
    // Adds the object as destination and makes this rule its source.
    explicit KSource(KObject* dest);
    KSource(const KSource&) = delete;
    KSource& operator=(const KSource&) = delete;
    // Objects that still have this rule as their source lose it, and every
    // listed destination forgets this rule; a destination destroyed first
    // leaves this rule's list on its own (its entries become null).
    virtual ~KSource();

    virtual const KRuntimeClass* GetRuntimeClass() const;
    // The factory id of the rule; it is file format.
    virtual long GetSourceID() const = 0;
    // 1 when the lists have the shape the rule needs.
    virtual int IsValidate() const = 0;
    // Computes the destinations; 0 when it cannot.
    virtual int Create() = 0;
    // The inverse of Create: takes the values from the present destinations.
    virtual int CreateData() = 0;
    // 0: a rule cannot be dragged unless it says so.
    virtual int Draging(double dx, double dy);
    virtual KObject* GetShape() const;
    virtual void Draw(KDC* dc) const = 0;
    // Draw in a one-pixel red pen.
    virtual void DrawSelect(KDC* dc) const;
    virtual int CanEdit();
    virtual int Visible();
    // Whether the object is a source or an extra source (never a destination).
    virtual int IsMySrcObj(const KObject* object) const;
    // Whether the value is in the value list or the extra-value list.
    virtual int IsMySrcData(const KData* data) const;
    // Fills property group `group` (a new group at the end when negative) with
    // the rule's name and its values; 0 without a property table.
    virtual int Selected(int group);
    // Applies the edited text of property `property` (value property - 1);
    // 0 when it does not evaluate, the group then shows the old values again.
    virtual int PropertyChanged(int group, int property, int choice);
    // Deep copy through the copy context, made by its factory: every listed
    // object and value is replaced by its clone. Null without a context, when
    // the factory knows no rule for the id or a listed item has no clone. The
    // clone's destinations get their rule from the copy context, not from
    // here.
    virtual std::unique_ptr<KSource> Clone(KReadCopyData* copy) const;
    // Writes the rule record; returns whether the file is still good.
    virtual bool Save(KFile* file, KReadData* data) const;
    // Reads the rule record and appends to the lists; false, with the rule
    // unchanged, when the record is short or a count cannot fit in the file.
    // Final: a document's rule table is read through ReadRecord and HookDests
    // below, which an override would not reach.
    virtual bool Load(KFile* file, KReadData* data) final;
    // Load in two steps, for a reader that reads many rule records at once on
    // several threads: ReadRecord reads the record into this rule alone (the
    // tables are only read, no destination learns of the rule yet) and, when
    // given `destIndexes`, sets it to the table positions of the destinations
    // read; HookDests then makes this rule the source of its destinations
    // from `firstDest` on (GetDestCount() before the read), as Load does,
    // called for one rule after another in table order (rules that share no
    // destination may be hooked in any order, on any thread).
    bool ReadRecord(KFile* file, const KReadData& data,
                    std::vector<int32_t>* destIndexes = nullptr);
    void HookDests(int firstDest);

    void SetSourceName(std::string_view name) { m_name.assign(name); }
    const std::string& GetSourceName() const { return m_name; }

    // Runtime type test by class name along the chain of records; 0 for null.
    static int IsSource(const KSource* rule, const KRuntimeClass* record);

    // Replaces every source and extra-source entry `from` by `to`; 1 when one
    // changed. Destinations are not touched.
    int ReplaceObject(const KObject* from, KObject* to);

    // Destination list. Readers answer null outside the list, writers ignore
    // an invalid index. InsertAtDest replaces the entry, as callers expect.
    int GetDestCount() const { return Count(m_dests); }
    KObject* GetAtDest(int index) const { return At(m_dests, index); }
    void SetAtDest(int index, KObject* dest);
    void InsertAtDest(int index, KObject* dest) { SetAtDest(index, dest); }
    void AddDest(KObject* dest);
    int FindDest(const KObject* dest) const { return Find(m_dests, dest); }
    // The list as it is, for walks over many rules.
    std::span<KObject* const> GetDests() const { return m_dests; }

    // Source list.
    int GetSrcCount() const { return Count(m_srcs); }
    KObject* GetAtSrc(int index) const { return At(m_srcs, index); }
    void SetAtSrc(int index, KObject* src) { SetAt(m_srcs, index, src); }
    void InsertAtSrc(int index, KObject* src) { InsertAt(m_srcs, index, src); }
    void AddSrc(KObject* src) { m_srcs.push_back(src); }
    void RemoveAtSrc(int index) { RemoveAt(m_srcs, index); }
    void RemoveAllSrc() { m_srcs.clear(); }
    int FindSrc(const KObject* src) const { return Find(m_srcs, src); }
    std::span<KObject* const> GetSrcs() const { return m_srcs; }

    // Extra-source list.
    int GetExtraSrcCount() const { return Count(m_extraSrcs); }
    KObject* GetAtExtraSrc(int index) const { return At(m_extraSrcs, index); }
    void SetAtExtraSrc(int index, KObject* src) { SetAt(m_extraSrcs, index, src); }
    void InsertAtExtraSrc(int index, KObject* src) { InsertAt(m_extraSrcs, index, src); }
    void AddExtraSrc(KObject* src) { m_extraSrcs.push_back(src); }
    void RemoveAtExtraSrc(int index) { RemoveAt(m_extraSrcs, index); }
    void RemoveAllExtraSrc() { m_extraSrcs.clear(); }
    int FindExtraSrc(const KObject* src) const { return Find(m_extraSrcs, src); }

    // Value list: the values shown in the property sheet.
    int GetDataCount() const { return Count(m_datas); }
    KData* GetAtData(int index) const { return At(m_datas, index); }
    void SetAtData(int index, KData* data) { SetAt(m_datas, index, data); }
    void InsertAtData(int index, KData* data) { InsertAt(m_datas, index, data); }
    void AddData(KData* data) { m_datas.push_back(data); }
    void RemoveAtData(int index) { RemoveAt(m_datas, index); }
    void RemoveAllData() { m_datas.clear(); }
    int FindData(const KData* data) const { return Find(m_datas, data); }

    // Extra-value list.
    int GetExtraDataCount() const { return Count(m_extraDatas); }
    KData* GetAtExtraData(int index) const { return At(m_extraDatas, index); }
    void SetAtExtraData(int index, KData* data) { SetAt(m_extraDatas, index, data); }
    void InsertAtExtraData(int index, KData* data) { InsertAt(m_extraDatas, index, data); }
    void AddExtraData(KData* data) { m_extraDatas.push_back(data); }
    void RemoveAtExtraData(int index) { RemoveAt(m_extraDatas, index); }
    void RemoveAllExtraData() { m_extraDatas.clear(); }
    int FindExtraData(const KData* data) const { return Find(m_extraDatas, data); }

    // Constants, owned by the rule: each add or insert stores a copy. The
    // pointer GetAtConstData returns stays valid until that constant is
    // removed.
    int GetConstDataCount() const { return static_cast<int>(m_consts.size()); }
    KData* GetAtConstData(int index) const;
    void InsertAtConstData(int index, const KData& data);
    void AddConstData(const KData& data);
    void RemoveAtConstData(int index);
    void RemoveAllConstData();

protected:
    // Kinds of property rows.
    static constexpr int kChoiceRow = 0;
    static constexpr int kPlainRow = 1;
    static constexpr int kFormulaRow = 2;

    // The group Selected fills: table group `group` emptied, or a new group
    // (held in `created`) for a negative index; titled, marked as a rule's,
    // showing the first destination and the read-only name row. Null without
    // a property table or without that group.
    KPropertyGroup* OpenGroup(int group, std::unique_ptr<KPropertyGroup>& created);
    // Appends a group made by OpenGroup to the table.
    static void CloseGroup(std::unique_ptr<KPropertyGroup>& created);
    // An editable formula row showing the value's text.
    static void AddFormulaRow(KPropertyGroup* group, const KData* value);
    // The row the user edited; null when the table has no such row.
    static KProperty* GetEditedRow(int group, int property);
    // Evaluates the text as the value's new formula; on success the value
    // takes the result and the text (1), otherwise it is unchanged (0).
    static int ApplyFormula(KData* value, const std::string& text);
    // Drag of a rule that records its values from the moved point: moves the
    // first destination and runs CreateData; 1 without a move, 0 for a rule
    // of the wrong shape.
    int DragAndRecord(double dx, double dy);

    // Shared by the point rules that can be dragged: moves the first
    // destination by (dx, dy) unless both are 0; 1 when there is one.
    int MoveDest(double dx, double dy);
    // Draws the first destination, a point, filled with a solid brush of the
    // colour (0x00BBGGRR) for the call.
    void DrawDestPoint(KDC* dc, uint32_t fillColor) const;
    // The same with the context's present brush.
    void DrawDestPoint(KDC* dc) const;

private:
    friend class KObject;

    // The destination list's entries and the objects' back links change
    // together: an object knows every rule that lists it.
    void HookDest(KObject* dest);
    void UnhookDest(KObject* dest);
    // Called by a destination being destroyed: each of its entries becomes
    // null, so the list keeps its length and the others their places.
    void ForgetDest(const KObject* dest);
    // Called by an object that takes another rule or is destroyed.
    void ForgetRuled(const KObject* object);

    template <typename T>
    static int Count(const KLoadArenaVector<T*>& list) {
        return static_cast<int>(list.size());
    }
    template <typename T>
    static bool Valid(const KLoadArenaVector<T*>& list, int index) {
        return index >= 0 && index < Count(list);
    }
    template <typename T>
    static T* At(const KLoadArenaVector<T*>& list, int index) {
        return Valid(list, index) ? list[static_cast<size_t>(index)] : nullptr;
    }
    template <typename T>
    static void SetAt(KLoadArenaVector<T*>& list, int index, T* item) {
        if (Valid(list, index)) {
            list[static_cast<size_t>(index)] = item;
        }
    }
    template <typename T>
    static void InsertAt(KLoadArenaVector<T*>& list, int index, T* item) {
        if (index >= 0 && index <= Count(list)) {
            list.insert(list.begin() + index, item);
        }
    }
    template <typename T>
    static void RemoveAt(KLoadArenaVector<T*>& list, int index) {
        if (Valid(list, index)) {
            list.erase(list.begin() + index);
        }
    }
    template <typename T>
    static int Find(const KLoadArenaVector<T*>& list, const T* item) {
        for (int i = 0; i < Count(list); ++i) {
            if (list[static_cast<size_t>(i)] == item) {
                return i;
            }
        }
        return -1;
    }

    std::string m_name;
    KLoadArenaVector<KObject*> m_dests;
    // The objects whose source is this rule (kept by KObject::SetSource);
    // usually the destinations, but a caller may set any object's source.
    KLoadArenaVector<KObject*> m_ruled;
    KLoadArenaVector<KObject*> m_srcs;
    KLoadArenaVector<KData*> m_datas;
    KLoadArenaVector<std::unique_ptr<KData>> m_consts;
    KLoadArenaVector<KObject*> m_extraSrcs;
    KLoadArenaVector<KData*> m_extraDatas;
    KSaveIndex m_saveIndex;

    friend class KReadData;
};
