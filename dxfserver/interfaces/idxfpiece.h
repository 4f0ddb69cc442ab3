#pragma once

#include <cstdint>
#include <string>

#include "dxfserver/interfaces/idxfpoint.h"
#include "dxfserver/interfaces/idxfpolyline.h"
#include "dxfserver/interfaces/idxftext.h"
#include "platform/component/idispatch.h"

// One piece of one size in a DXF file: its entities (every polyline, point and
// text, in order) and the roles some of them play. Getters of objects hand out
// a reference the caller releases; a missing one is null with S_FALSE.
class IDxfPiece : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{5C7A2A77-10CD-4811-BC1E-5E23DCB5E249}");

    virtual HRESULT SetTag(int32_t tag) = 0;
    virtual HRESULT GetTag(int32_t* tag) = 0;
    virtual HRESULT SetFullName(const char* name) = 0;
    virtual HRESULT GetFullName(std::string* name) = 0;
    virtual HRESULT SetGroupName(const char* name) = 0;
    virtual HRESULT GetGroupName(std::string* name) = 0;
    virtual HRESULT SetPieceName(const char* name) = 0;
    virtual HRESULT GetPieceName(std::string* name) = 0;
    virtual HRESULT SetSizeName(const char* name) = 0;
    virtual HRESULT GetSizeName(std::string* name) = 0;
    virtual HRESULT SetCategory(const char* name) = 0;
    virtual HRESULT GetCategory(std::string* name) = 0;
    virtual HRESULT SetValues(int32_t a, int32_t b) = 0;
    virtual HRESULT GetValues(int32_t* a, int32_t* b) = 0;
    // The quantity of the piece.
    virtual HRESULT SetCount(int32_t count) = 0;
    virtual HRESULT GetCount(int32_t* count) = 0;

    // Any point, polyline or text of this component.
    virtual HRESULT AddEntity(IUnknown* entity) = 0;
    virtual HRESULT GetEntityCount(int32_t* count) = 0;
    virtual HRESULT GetEntity(int32_t index, IUnknown** entity) = 0;

    virtual HRESULT SetCutLine(IDxfPolyline* line) = 0;
    virtual HRESULT GetCutLine(IDxfPolyline** line) = 0;
    virtual HRESULT SetSewLine(IDxfPolyline* line) = 0;
    virtual HRESULT GetSewLine(IDxfPolyline** line) = 0;
    virtual HRESULT SetGrainLine(IDxfPolyline* line) = 0;
    virtual HRESULT GetGrainLine(IDxfPolyline** line) = 0;
    // The mirror line of a half piece; null when the piece has none.
    virtual HRESULT SetExtraLine(IDxfPolyline* line) = 0;
    virtual HRESULT GetExtraLine(IDxfPolyline** line) = 0;
    virtual HRESULT GetInternalLineCount(int32_t* count) = 0;
    virtual HRESULT AddInternalLine(IDxfPolyline* line) = 0;
    virtual HRESULT GetInternalLine(int32_t index, IDxfPolyline** line) = 0;

    virtual HRESULT GetGradePointCount(int32_t* count) = 0;
    virtual HRESULT AddGradePoint(IDxfPoint* point) = 0;
    virtual HRESULT GetGradePoint(int32_t index, IDxfPoint** point) = 0;
    virtual HRESULT RemoveGradePoint(int32_t index) = 0;
    virtual HRESULT GetTurnPointCount(int32_t* count) = 0;
    virtual HRESULT AddTurnPoint(IDxfPoint* point) = 0;
    virtual HRESULT GetTurnPoint(int32_t index, IDxfPoint** point) = 0;
    // Mode 0: each line's ends and every vertex where the line turns by more
    // than 30 degrees become turn points (one per position).
    virtual HRESULT MakeTurnPoints(int32_t mode) = 0;
    virtual HRESULT GetDrillHoleCount(int32_t* count) = 0;
    virtual HRESULT AddDrillHole(IDxfPoint* point) = 0;
    virtual HRESULT GetDrillHole(int32_t index, IDxfPoint** point) = 0;
    virtual HRESULT GetNotchCount(int32_t* count) = 0;
    virtual HRESULT AddNotch(IDxfPoint* point) = 0;
    virtual HRESULT GetNotch(int32_t index, IDxfPoint** point) = 0;

    // Over all lines and points; top is the smallest y.
    virtual HRESULT GetRect(double* left, double* top, double* right, double* bottom) = 0;
    virtual HRESULT Move(double dx, double dy) = 0;
    // Turns every point about (cx, cy) by -angle radians; texts turn with it.
    virtual HRESULT Rotate(double cx, double cy, double angle) = 0;

protected:
    ~IDxfPiece() = default;
};
