/*
 * Declares the piece object, which holds a tag, five name strings, two integer values and a count.
 * It also holds a list of entities, four single polylines, a list of internal lines and four lists
 * of points. Every held object is kept through DxfRef, so the piece owns one reference to each.
 * The private helpers give the getters and adders shared rules for null pointers, indexes and
 * handing out references. GetRect, Move and Rotate all go through Transform.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dxfserver/interfaces/idxfpiece.h"
#include "dxfserver/server/dxfobject.h"
#include "dxfserver/server/dxfvalue.h"

class DxfPiece : public DxfObject<IDxfPiece> {
public:
    HRESULT SetTag(int32_t tag) override { m_tag = tag; return S_OK; }
    HRESULT GetTag(int32_t* tag) override { return DxfValue::Out(tag, m_tag); }
    // Each name setter stores DxfValue::In of the text and always returns S_OK.
    HRESULT SetFullName(const char* name) override { m_fullName = DxfValue::In(name); return S_OK; }
    HRESULT GetFullName(std::string* name) override { return DxfValue::Out(name, m_fullName); }
    HRESULT SetGroupName(const char* name) override { m_group = DxfValue::In(name); return S_OK; }
    HRESULT GetGroupName(std::string* name) override { return DxfValue::Out(name, m_group); }
    HRESULT SetPieceName(const char* name) override { m_name = DxfValue::In(name); return S_OK; }
    HRESULT GetPieceName(std::string* name) override { return DxfValue::Out(name, m_name); }
    HRESULT SetSizeName(const char* name) override { m_size = DxfValue::In(name); return S_OK; }
    HRESULT GetSizeName(std::string* name) override { return DxfValue::Out(name, m_size); }
    HRESULT SetCategory(const char* name) override { m_category = DxfValue::In(name); return S_OK; }
    HRESULT GetCategory(std::string* name) override { return DxfValue::Out(name, m_category); }
    HRESULT SetValues(int32_t a, int32_t b) override;
    HRESULT GetValues(int32_t* a, int32_t* b) override;
    HRESULT SetCount(int32_t count) override { m_count = count; return S_OK; }
    HRESULT GetCount(int32_t* count) override { return DxfValue::Out(count, m_count); }

    HRESULT AddEntity(IUnknown* entity) override;
    HRESULT GetEntityCount(int32_t* count) override;
    HRESULT GetEntity(int32_t index, IUnknown** entity) override;

    // Each line setter replaces its line: DxfRef(line) takes a new reference and the assignment
    // releases the old one. A null line clears the slot, after which the getter gives null and
    // S_FALSE.
    HRESULT SetCutLine(IDxfPolyline* line) override { m_cut = DxfRef(line); return S_OK; }
    HRESULT GetCutLine(IDxfPolyline** line) override { return Hand(m_cut, line); }
    HRESULT SetSewLine(IDxfPolyline* line) override { m_sew = DxfRef(line); return S_OK; }
    HRESULT GetSewLine(IDxfPolyline** line) override { return Hand(m_sew, line); }
    HRESULT SetGrainLine(IDxfPolyline* line) override { m_grain = DxfRef(line); return S_OK; }
    HRESULT GetGrainLine(IDxfPolyline** line) override { return Hand(m_grain, line); }
    HRESULT SetExtraLine(IDxfPolyline* line) override { m_extra = DxfRef(line); return S_OK; }
    HRESULT GetExtraLine(IDxfPolyline** line) override { return Hand(m_extra, line); }
    HRESULT GetInternalLineCount(int32_t* count) override { return CountOf(m_internal, count); }
    // Append refuses a null line or point with E_POINTER.
    HRESULT AddInternalLine(IDxfPolyline* line) override { return Append(m_internal, line); }
    HRESULT GetInternalLine(int32_t index, IDxfPolyline** line) override;

    HRESULT GetGradePointCount(int32_t* count) override { return CountOf(m_grade, count); }
    HRESULT AddGradePoint(IDxfPoint* point) override { return Append(m_grade, point); }
    HRESULT GetGradePoint(int32_t index, IDxfPoint** point) override;
    HRESULT RemoveGradePoint(int32_t index) override;
    HRESULT GetTurnPointCount(int32_t* count) override { return CountOf(m_turn, count); }
    HRESULT AddTurnPoint(IDxfPoint* point) override { return Append(m_turn, point); }
    HRESULT GetTurnPoint(int32_t index, IDxfPoint** point) override;
    // Replaces every turn point, including any added through AddTurnPoint.
    HRESULT MakeTurnPoints(int32_t mode) override;
    HRESULT GetDrillHoleCount(int32_t* count) override { return CountOf(m_drill, count); }
    HRESULT AddDrillHole(IDxfPoint* point) override { return Append(m_drill, point); }
    HRESULT GetDrillHole(int32_t index, IDxfPoint** point) override;
    HRESULT GetNotchCount(int32_t* count) override { return CountOf(m_notch, count); }
    HRESULT AddNotch(IDxfPoint* point) override { return Append(m_notch, point); }
    HRESULT GetNotch(int32_t index, IDxfPoint** point) override;

    HRESULT GetRect(double* left, double* top, double* right, double* bottom) override;
    HRESULT Move(double dx, double dy) override;
    HRESULT Rotate(double cx, double cy, double angle) override;

    // Maps every point of every line and point once, and of every text when
    // withTexts; texts turn by degrees as well.
    void Transform(const std::function<void(double&, double&)>& map, double degrees,
                   bool withTexts = true);

private:
    // Used for a single held object. A null out is E_POINTER; otherwise the object, or null, is
    // written with a new reference. The result is S_OK when an object is present and S_FALSE when
    // the slot is empty.
    template <class T>
    static HRESULT Hand(const DxfRef<T>& held, T** out) {
        if (!out) return E_POINTER;
        held.CopyTo(out);
        return held ? S_OK : S_FALSE;
    }
    template <class T>
    static HRESULT CountOf(const std::vector<DxfRef<T>>& list, int32_t* count) {
        return DxfValue::Out(count, static_cast<int32_t>(list.size()));
    }
    template <class T>
    static HRESULT Append(std::vector<DxfRef<T>>& list, T* object) {
        if (!object) return E_POINTER;
        list.emplace_back(object);
        return S_OK;
    }
    // *out is cleared before the index check, so a bad index leaves the caller with null and
    // E_INVALIDARG. The caller owns the reference it receives.
    template <class T>
    static HRESULT HandAt(const std::vector<DxfRef<T>>& list, int32_t index, T** out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (index < 0 || static_cast<size_t>(index) >= list.size()) return E_INVALIDARG;
        list[static_cast<size_t>(index)].CopyTo(out);
        return S_OK;
    }

    int32_t m_tag = 0;
    std::string m_fullName;
    std::string m_group;
    std::string m_name;
    std::string m_size;
    std::string m_category;
    // Set and read only as a pair, through SetValues and GetValues.
    int32_t m_a = 0;
    int32_t m_b = 0;
    // A new piece's count is 1, not 0.
    int32_t m_count = 1;
    // Held through the pointer AddEntity received; Transform queries each entity again to find its
    // type.
    std::vector<DxfRef<IUnknown>> m_entities;
    DxfRef<IDxfPolyline> m_cut;
    DxfRef<IDxfPolyline> m_sew;
    DxfRef<IDxfPolyline> m_grain;
    DxfRef<IDxfPolyline> m_extra;
    std::vector<DxfRef<IDxfPolyline>> m_internal;
    std::vector<DxfRef<IDxfPoint>> m_grade;
    std::vector<DxfRef<IDxfPoint>> m_turn;
    std::vector<DxfRef<IDxfPoint>> m_drill;
    std::vector<DxfRef<IDxfPoint>> m_notch;
};
