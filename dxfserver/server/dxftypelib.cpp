/*
 * Builds the late-binding type information of the component's seven interfaces and hands each one
 * out through its own TypeInfoOf overload. Each builder names the interface, gives its interface
 * id and a description, then registers each method under its name and a dispatch id with
 * KDispatchBinder. The overload is chosen only by the static type of its pointer argument, which
 * is never read, so a null pointer of the right type is enough to ask. Each table is built on the
 * first call for its interface and shared from then on.
 */
#include "dxfserver/server/dxftypelib.h"

#include "platform/component/kdispatchbinder.h"

namespace {

// Every member a method with dispatch ids from 1 in interface order, so a
// late-bound call reaches exactly the member an early-bound one does.
KTypeInfo DxfPointInfo() {
    using I = IDxfPoint;
    KTypeInfo info("IDxfPoint", I::Iid, "IDxfPoint Interface");
    // The binder is given info and each chained Method call adds to it, so info is complete when
    // the chain ends and can be returned by value.
    KDispatchBinder<I>(info)
        .Method("SetTag", 1, &I::SetTag)
        .Method("GetTag", 2, &I::GetTag)
        .Method("SetPosition", 3, &I::SetPosition)
        .Method("GetPosition", 4, &I::GetPosition)
        .Method("SetRuleName", 5, &I::SetRuleName)
        .Method("GetRuleName", 6, &I::GetRuleName);
    return info;
}

// Vertex access gets ids 5 to 8; a late-bound caller that stored one of these numbers would reach
// a different method if the list were reordered.
KTypeInfo DxfPolylineInfo() {
    using I = IDxfPolyline;
    KTypeInfo info("IDxfPolyline", I::Iid, "IDxfPolyline Interface");
    KDispatchBinder<I>(info)
        .Method("SetTag", 1, &I::SetTag)
        .Method("GetTag", 2, &I::GetTag)
        .Method("SetClosed", 3, &I::SetClosed)
        .Method("GetClosed", 4, &I::GetClosed)
        .Method("AddVertex", 5, &I::AddVertex)
        .Method("GetVertexCount", 6, &I::GetVertexCount)
        .Method("GetVertex", 7, &I::GetVertex)
        .Method("SetVertex", 8, &I::SetVertex);
    return info;
}

// Ten methods, ids 1 to 10, pairing each setter with its getter in the same order as DxfText
// declares them.
KTypeInfo DxfTextInfo() {
    using I = IDxfText;
    KTypeInfo info("IDxfText", I::Iid, "IDxfText Interface");
    KDispatchBinder<I>(info)
        .Method("SetTag", 1, &I::SetTag)
        .Method("GetTag", 2, &I::GetTag)
        .Method("SetPosition", 3, &I::SetPosition)
        .Method("GetPosition", 4, &I::GetPosition)
        .Method("SetHeight", 5, &I::SetHeight)
        .Method("GetHeight", 6, &I::GetHeight)
        .Method("SetAngle", 7, &I::SetAngle)
        .Method("GetAngle", 8, &I::GetAngle)
        .Method("SetText", 9, &I::SetText)
        .Method("GetText", 10, &I::GetText);
    return info;
}

// The largest table, 47 methods: the four role lines come before the counted lists, and the
// geometry calls GetRect, Move and Rotate take the last ids, 45 to 47.
KTypeInfo DxfPieceInfo() {
    using I = IDxfPiece;
    KTypeInfo info("IDxfPiece", I::Iid, "IDxfPiece Interface");
    KDispatchBinder<I>(info)
        .Method("SetTag", 1, &I::SetTag)
        .Method("GetTag", 2, &I::GetTag)
        .Method("SetFullName", 3, &I::SetFullName)
        .Method("GetFullName", 4, &I::GetFullName)
        .Method("SetGroupName", 5, &I::SetGroupName)
        .Method("GetGroupName", 6, &I::GetGroupName)
        .Method("SetPieceName", 7, &I::SetPieceName)
        .Method("GetPieceName", 8, &I::GetPieceName)
        .Method("SetSizeName", 9, &I::SetSizeName)
        .Method("GetSizeName", 10, &I::GetSizeName)
        .Method("SetCategory", 11, &I::SetCategory)
        .Method("GetCategory", 12, &I::GetCategory)
        .Method("SetValues", 13, &I::SetValues)
        .Method("GetValues", 14, &I::GetValues)
        .Method("SetCount", 15, &I::SetCount)
        .Method("GetCount", 16, &I::GetCount)
        .Method("AddEntity", 17, &I::AddEntity)
        .Method("GetEntityCount", 18, &I::GetEntityCount)
        .Method("GetEntity", 19, &I::GetEntity)
        .Method("SetCutLine", 20, &I::SetCutLine)
        .Method("GetCutLine", 21, &I::GetCutLine)
        .Method("SetSewLine", 22, &I::SetSewLine)
        .Method("GetSewLine", 23, &I::GetSewLine)
        .Method("SetGrainLine", 24, &I::SetGrainLine)
        .Method("GetGrainLine", 25, &I::GetGrainLine)
        .Method("SetExtraLine", 26, &I::SetExtraLine)
        .Method("GetExtraLine", 27, &I::GetExtraLine)
        .Method("GetInternalLineCount", 28, &I::GetInternalLineCount)
        .Method("AddInternalLine", 29, &I::AddInternalLine)
        .Method("GetInternalLine", 30, &I::GetInternalLine)
        .Method("GetGradePointCount", 31, &I::GetGradePointCount)
        .Method("AddGradePoint", 32, &I::AddGradePoint)
        .Method("GetGradePoint", 33, &I::GetGradePoint)
        .Method("RemoveGradePoint", 34, &I::RemoveGradePoint)
        .Method("GetTurnPointCount", 35, &I::GetTurnPointCount)
        .Method("AddTurnPoint", 36, &I::AddTurnPoint)
        .Method("GetTurnPoint", 37, &I::GetTurnPoint)
        .Method("MakeTurnPoints", 38, &I::MakeTurnPoints)
        .Method("GetDrillHoleCount", 39, &I::GetDrillHoleCount)
        .Method("AddDrillHole", 40, &I::AddDrillHole)
        .Method("GetDrillHole", 41, &I::GetDrillHole)
        .Method("GetNotchCount", 42, &I::GetNotchCount)
        .Method("AddNotch", 43, &I::AddNotch)
        .Method("GetNotch", 44, &I::GetNotch)
        .Method("GetRect", 45, &I::GetRect)
        .Method("Move", 46, &I::Move)
        .Method("Rotate", 47, &I::Rotate);
    return info;
}

// Save and Load take the last ids, 24 and 25, after the text fields, size table, piece and group
// access and SetUnitScale.
KTypeInfo DxfFileInfo() {
    using I = IDxfFile;
    KTypeInfo info("IDxfFile", I::Iid, "IDxfFile Interface");
    KDispatchBinder<I>(info)
        .Method("SetTag", 1, &I::SetTag)
        .Method("GetTag", 2, &I::GetTag)
        .Method("SetProgramText", 3, &I::SetProgramText)
        .Method("GetProgramText", 4, &I::GetProgramText)
        .Method("SetText1", 5, &I::SetText1)
        .Method("GetText1", 6, &I::GetText1)
        .Method("SetText2", 7, &I::SetText2)
        .Method("GetText2", 8, &I::GetText2)
        .Method("SetSampleSize", 9, &I::SetSampleSize)
        .Method("GetSampleSize", 10, &I::GetSampleSize)
        .Method("SetStyleName", 11, &I::SetStyleName)
        .Method("GetStyleName", 12, &I::GetStyleName)
        .Method("SetUnits", 13, &I::SetUnits)
        .Method("GetUnits", 14, &I::GetUnits)
        .Method("SetSizeTable", 15, &I::SetSizeTable)
        .Method("GetSizeTable", 16, &I::GetSizeTable)
        .Method("GetPieceCount", 17, &I::GetPieceCount)
        .Method("AddPiece", 18, &I::AddPiece)
        .Method("GetPiece", 19, &I::GetPiece)
        .Method("GetGroupCount", 20, &I::GetGroupCount)
        .Method("AddGroupName", 21, &I::AddGroupName)
        .Method("GetGroupName", 22, &I::GetGroupName)
        .Method("SetUnitScale", 23, &I::SetUnitScale)
        .Method("Save", 24, &I::Save)
        .Method("Load", 25, &I::Load);
    return info;
}

// Five methods, ids 1 to 5: the name and the list of deltas.
KTypeInfo DxfRuleInfo() {
    using I = IDxfRule;
    KTypeInfo info("IDxfRule", I::Iid, "IDxfRule Interface");
    KDispatchBinder<I>(info)
        .Method("SetName", 1, &I::SetName)
        .Method("GetName", 2, &I::GetName)
        .Method("AddDelta", 3, &I::AddDelta)
        .Method("GetDeltaCount", 4, &I::GetDeltaCount)
        .Method("GetDelta", 5, &I::GetDelta);
    return info;
}

// Seventeen methods; Prepare, which reworks the rule deltas, is id 17, after the size and rule
// lists.
KTypeInfo DxfSizeTableInfo() {
    using I = IDxfSizeTable;
    KTypeInfo info("IDxfSizeTable", I::Iid, "IDxfSizeTable Interface");
    KDispatchBinder<I>(info)
        .Method("SetName", 1, &I::SetName)
        .Method("GetName", 2, &I::GetName)
        .Method("SetUnits", 3, &I::SetUnits)
        .Method("GetUnits", 4, &I::GetUnits)
        .Method("SetSampleSize", 5, &I::SetSampleSize)
        .Method("GetSampleSize", 6, &I::GetSampleSize)
        .Method("SetMode", 7, &I::SetMode)
        .Method("GetMode", 8, &I::GetMode)
        .Method("GetSizeCount", 9, &I::GetSizeCount)
        .Method("AddSize", 10, &I::AddSize)
        .Method("GetSizeName", 11, &I::GetSizeName)
        .Method("FindSize", 12, &I::FindSize)
        .Method("AddRule", 13, &I::AddRule)
        .Method("GetRuleCount", 14, &I::GetRuleCount)
        .Method("GetRule", 15, &I::GetRule)
        .Method("FindRule", 16, &I::FindRule)
        .Method("Prepare", 17, &I::Prepare);
    return info;
}

}  // namespace

// A function-local static is built once, on the first call, and the language guards its
// initialization against concurrent first calls; the returned reference stays valid until the
// program exits.
const KTypeInfo& TypeInfoOf(const IDxfPoint*) {
    static const KTypeInfo info = DxfPointInfo();
    return info;
}

// Same pattern as for IDxfPoint: built on first use, then the same object is returned on every
// later call.
const KTypeInfo& TypeInfoOf(const IDxfPolyline*) {
    static const KTypeInfo info = DxfPolylineInfo();
    return info;
}

const KTypeInfo& TypeInfoOf(const IDxfText*) {
    static const KTypeInfo info = DxfTextInfo();
    return info;
}

// The piece table, the largest, is only built if a caller ever asks for it.
const KTypeInfo& TypeInfoOf(const IDxfPiece*) {
    static const KTypeInfo info = DxfPieceInfo();
    return info;
}

// Each overload has its own static, so the tables are built independently and in whatever order
// callers ask for them.
const KTypeInfo& TypeInfoOf(const IDxfFile*) {
    static const KTypeInfo info = DxfFileInfo();
    return info;
}

// Built on first call like the others.
const KTypeInfo& TypeInfoOf(const IDxfRule*) {
    static const KTypeInfo info = DxfRuleInfo();
    return info;
}

// Last of the seven; a new interface needs its builder above and an overload both here and in
// dxftypelib.h.
const KTypeInfo& TypeInfoOf(const IDxfSizeTable*) {
    static const KTypeInfo info = DxfSizeTableInfo();
    return info;
}
