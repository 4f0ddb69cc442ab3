/*
 * Builds the dispatch type information of the seven plotting interfaces and the library that lists
 * them. Each builder names the interface and binds member names and dispatch ids to the
 * interface's member functions. Each TypeInfoOf overload builds its table once, on first use, and
 * keeps it for the life of the program. VzplotTypeLibrary collects pointers to those tables.
 * Dispatch clients and registration read these tables, so changing an id here changes the contract
 * for every late-bound caller.
 */
#include "plotserver/server/vzplottypelib.h"

#include "platform/component/kdispatchbinder.h"

namespace {

// The help string is the name followed by " Interface", for example "IIPoint Interface"; the
// identifier comes from the interface's own Iid.
template <class Interface>
KTypeInfo MakeInfo(const char* name) {
    return KTypeInfo(name, Interface::Iid, std::string(name) + " Interface");
}

KTypeInfo PointInfo() {
    using I = IIPoint;
    KTypeInfo info = MakeInfo<I>("IIPoint");
    // A property's Get and Put share one dispatch id, as IDispatch tells the two apart by invoke
    // kind and not by id. Ids run from 1 without gaps.
    KDispatchBinder<I>(info)
        .Get("Name", 1, &I::get_Name).Put("Name", 1, &I::put_Name)
        .Method("SetPoint", 2, &I::SetPoint)
        .Method("GetPoint", 3, &I::GetPoint)
        .Get("PointType", 4, &I::get_PointType).Put("PointType", 4, &I::put_PointType)
        .Get("Data", 5, &I::get_Data).Put("Data", 5, &I::put_Data);
    return info;
}

KTypeInfo LineInfo() {
    using I = IILine;
    KTypeInfo info = MakeInfo<I>("IILine");
    // Same id layout as IIPoint, with SetLine and GetLine at 2 and 3 and LineType at 4.
    KDispatchBinder<I>(info)
        .Get("Name", 1, &I::get_Name).Put("Name", 1, &I::put_Name)
        .Method("SetLine", 2, &I::SetLine)
        .Method("GetLine", 3, &I::GetLine)
        .Get("LineType", 4, &I::get_LineType).Put("LineType", 4, &I::put_LineType)
        .Get("Data", 5, &I::get_Data).Put("Data", 5, &I::put_Data);
    return info;
}

KTypeInfo PolylineInfo() {
    using I = IIPolyline;
    KTypeInfo info = MakeInfo<I>("IIPolyline");
    // Ids 1 to 9. SetAt and GetAt come before Add here.
    KDispatchBinder<I>(info)
        .Get("Name", 1, &I::get_Name).Put("Name", 1, &I::put_Name)
        .Get("Count", 2, &I::get_Count).Put("Count", 2, &I::put_Count)
        .Method("SetAt", 3, &I::SetAt)
        .Method("GetAt", 4, &I::GetAt)
        .Method("Add", 5, &I::Add)
        .Method("RemoveAt", 6, &I::RemoveAt)
        .Method("RemoveAll", 7, &I::RemoveAll)
        .Get("LineType", 8, &I::get_LineType).Put("LineType", 8, &I::put_LineType)
        .Get("Data", 9, &I::get_Data).Put("Data", 9, &I::put_Data);
    return info;
}

KTypeInfo ComlineInfo() {
    using I = IIComline;
    KTypeInfo info = MakeInfo<I>("IIComline");
    // Add takes id 3 ahead of SetAt and GetAt, which is not the order IIPolyline uses. A caller
    // that invokes by id needs the right table for each interface, as equal names do not mean
    // equal ids.
    KDispatchBinder<I>(info)
        .Get("Name", 1, &I::get_Name).Put("Name", 1, &I::put_Name)
        .Get("Count", 2, &I::get_Count).Put("Count", 2, &I::put_Count)
        .Method("Add", 3, &I::Add)
        .Method("SetAt", 4, &I::SetAt)
        .Method("GetAt", 5, &I::GetAt)
        .Method("RemoveAt", 6, &I::RemoveAt)
        .Method("RemoveAll", 7, &I::RemoveAll)
        .Get("LineType", 8, &I::get_LineType).Put("LineType", 8, &I::put_LineType)
        .Get("Data", 9, &I::get_Data).Put("Data", 9, &I::put_Data);
    return info;
}

KTypeInfo TextInfo() {
    using I = IIPrintText;
    KTypeInfo info = MakeInfo<I>("IIPrintText");
    // The only interface without a Name property. Text is id 1 and GetTextShape is id 2.
    KDispatchBinder<I>(info)
        .Get("Text", 1, &I::get_Text).Put("Text", 1, &I::put_Text)
        .Method("GetTextShape", 2, &I::GetTextShape);
    return info;
}

KTypeInfo FileInfo() {
    using I = IIPrintFile;
    KTypeInfo info = MakeInfo<I>("IIPrintFile");
    // The largest table, with ids 1 to 32. The first seven ids match IIPolyline's collection
    // members. PrintManage at 11 is the property through which a file is tied to a print manager
    // object.
    KDispatchBinder<I>(info)
        .Get("Name", 1, &I::get_Name).Put("Name", 1, &I::put_Name)
        .Get("Count", 2, &I::get_Count).Put("Count", 2, &I::put_Count)
        .Method("SetAt", 3, &I::SetAt)
        .Method("GetAt", 4, &I::GetAt)
        .Method("Add", 5, &I::Add)
        .Method("RemoveAt", 6, &I::RemoveAt)
        .Method("RemoveAll", 7, &I::RemoveAll)
        .Method("Play", 8, &I::Play)
        .Method("Pause", 9, &I::Pause)
        .Method("Stop", 10, &I::Stop)
        .Get("PrintManage", 11, &I::get_PrintManage).Put("PrintManage", 11, &I::put_PrintManage)
        .Get("PlayUser", 12, &I::get_PlayUser).Put("PlayUser", 12, &I::put_PlayUser)
        .Get("PlayDate", 13, &I::get_PlayDate).Put("PlayDate", 13, &I::put_PlayDate)
        .Get("PlayState", 14, &I::get_PlayState).Put("PlayState", 14, &I::put_PlayState)
        .Get("Scale", 15, &I::get_Scale).Put("Scale", 15, &I::put_Scale)
        .Get("XOffset", 16, &I::get_XOffset).Put("XOffset", 16, &I::put_XOffset)
        .Get("YOffset", 17, &I::get_YOffset).Put("YOffset", 17, &I::put_YOffset)
        .Get("FontSize", 18, &I::get_FontSize).Put("FontSize", 18, &I::put_FontSize)
        .Method("MirrorUToD", 19, &I::MirrorUToD)
        .Method("MirrorLToR", 20, &I::MirrorLToR)
        .Method("ReadOUTFile", 21, &I::ReadOUTFile)
        .Method("WriteOUTFile", 22, &I::WriteOUTFile)
        .Method("ReadPLTFile", 23, &I::ReadPLTFile)
        .Method("WritePLTFile", 24, &I::WritePLTFile)
        .Method("GetRect", 25, &I::GetRect)
        .Method("Move", 26, &I::Move)
        .Method("Rotate", 27, &I::Rotate)
        .Method("ResizeData", 28, &I::ResizeData)
        .Method("EmptyData", 29, &I::EmptyData)
        .Method("PrintHP", 30, &I::PrintHP)
        .Method("GetHPPageNum", 31, &I::GetHPPageNum)
        .Method("Clone", 32, &I::Clone);
    return info;
}

KTypeInfo ManageInfo() {
    using I = IIPrintManage;
    KTypeInfo info = MakeInfo<I>("IIPrintManage");
    // Ids 1 to 22. The collection and playback members keep the same ids as in IIPrintFile (1 to
    // 10), but Scale through FontSize move to 11 to 14, and FontFixed and FontSizeMin are added at
    // the end.
    KDispatchBinder<I>(info)
        .Get("Name", 1, &I::get_Name).Put("Name", 1, &I::put_Name)
        .Get("Count", 2, &I::get_Count).Put("Count", 2, &I::put_Count)
        .Method("SetAt", 3, &I::SetAt)
        .Method("GetAt", 4, &I::GetAt)
        .Method("Add", 5, &I::Add)
        .Method("RemoveAt", 6, &I::RemoveAt)
        .Method("RemoveAll", 7, &I::RemoveAll)
        .Method("Play", 8, &I::Play)
        .Method("Pause", 9, &I::Pause)
        .Method("Stop", 10, &I::Stop)
        .Get("Scale", 11, &I::get_Scale).Put("Scale", 11, &I::put_Scale)
        .Get("XOffset", 12, &I::get_XOffset).Put("XOffset", 12, &I::put_XOffset)
        .Get("YOffset", 13, &I::get_YOffset).Put("YOffset", 13, &I::put_YOffset)
        .Get("FontSize", 14, &I::get_FontSize).Put("FontSize", 14, &I::put_FontSize)
        .Method("EditPOLT", 15, &I::EditPOLT)
        .Method("GetPage", 16, &I::GetPage)
        .Method("GetPageNum", 17, &I::GetPageNum)
        .Method("GetCurrPOLT", 18, &I::GetCurrPOLT)
        .Method("PrintHP", 19, &I::PrintHP)
        .Method("GetHPPageNum", 20, &I::GetHPPageNum)
        .Get("FontFixed", 21, &I::get_FontFixed).Put("FontFixed", 21, &I::put_FontFixed)
        .Get("FontSizeMin", 22, &I::get_FontSizeMin).Put("FontSizeMin", 22, &I::put_FontSizeMin);
    return info;
}

}  // namespace

// Overloads are chosen by the pointer's static type alone and never dereference it, so callers
// pass a typed null. Each table is a function-local static, so C++ initializes it once even when
// first called from several threads.
const KTypeInfo& TypeInfoOf(const IIPoint*) { static const KTypeInfo info = PointInfo(); return info; }
const KTypeInfo& TypeInfoOf(const IILine*) { static const KTypeInfo info = LineInfo(); return info; }
const KTypeInfo& TypeInfoOf(const IIPolyline*) { static const KTypeInfo info = PolylineInfo(); return info; }
const KTypeInfo& TypeInfoOf(const IIComline*) { static const KTypeInfo info = ComlineInfo(); return info; }
const KTypeInfo& TypeInfoOf(const IIPrintText*) { static const KTypeInfo info = TextInfo(); return info; }
const KTypeInfo& TypeInfoOf(const IIPrintFile*) { static const KTypeInfo info = FileInfo(); return info; }
const KTypeInfo& TypeInfoOf(const IIPrintManage*) { static const KTypeInfo info = ManageInfo(); return info; }

const KTypeLibrary& VzplotTypeLibrary() {
    // The lambda runs once. Because the stored pointers refer to the function-local statics above,
    // they stay valid for as long as the library object does.
    static const KTypeLibrary library = [] {
        KTypeLibrary made;
        made.libid = LIBID_VZPLOTLib;
        made.major = 1;
        made.minor = 0;
        made.help = "vzplot 1.0 Type Library";
        // Listed in the same order as the class table in the module file, Polyline first and
        // PrintText last.
        made.interfaces = {&TypeInfoOf(static_cast<const IIPolyline*>(nullptr)),
                           &TypeInfoOf(static_cast<const IIPoint*>(nullptr)),
                           &TypeInfoOf(static_cast<const IILine*>(nullptr)),
                           &TypeInfoOf(static_cast<const IIComline*>(nullptr)),
                           &TypeInfoOf(static_cast<const IIPrintManage*>(nullptr)),
                           &TypeInfoOf(static_cast<const IIPrintFile*>(nullptr)),
                           &TypeInfoOf(static_cast<const IIPrintText*>(nullptr))};
        return made;
    }();
    return library;
}
