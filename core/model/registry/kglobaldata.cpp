/*
 * Holds the process-wide registry behind KGlobalData's static functions. One function-local record
 * keeps three objects by value and one pointer for each installed object. Every setter just
 * overwrites its pointer, and every getter answers it, null until something is installed. The unit
 * accessors walk from the size table to the unit table to the unit, stopping at the first missing
 * link. Refilling the simple-data list goes through the installed data library before the list
 * pointer is read.
 */
#include "core/model/registry/kglobaldata.h"

#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kclipboard.h"
#include "core/model/values/kunittable.h"
#include "platform/system/kprogramfolder.h"

namespace {

// One record per process. The system variable, the property table and the
// clipboard live here by value; every installed object only by pointer, so
// emptying the record at process end deletes none of them.
struct Registry {
    KSystemVariable systemVariable;
    KPropertyTable propertyTable;
    KClipBoard clipBoard;
    KNameSpace* nameSpace = nullptr;
    KErrorManage* errorManage = nullptr;
    KActionManage* actionManage = nullptr;
    KUndoManage* undoManage = nullptr;
    KSizeTable* sizeTable = nullptr;
    KDataLib* dataLib = nullptr;
    KFileBitmap* bkBitmap = nullptr;
    KShapeTable* shapeTable = nullptr;
    KSystemSetting* systemSetting = nullptr;
    // The list and its index are installed separately; nothing here checks that the installed
    // index covers the installed list.
    std::vector<KSimpleData*>* simpleDataList = nullptr;
    const KSimpleDataIndex* simpleDataIndex = nullptr;
};

// A function-local static is built on its first use, so a library may reach the registry from its
// own static initialisers without depending on the order in which files are initialised; since
// C++11 that first construction is also thread-safe.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

KSystemVariable* KGlobalData::GetSysVariable() { return &TheRegistry().systemVariable; }
KPropertyTable* KGlobalData::GetSysPropertyTable() { return &TheRegistry().propertyTable; }
KClipBoard* KGlobalData::GetClipBoard() { return &TheRegistry().clipBoard; }

KNameSpace* KGlobalData::GetNameSpace() { return TheRegistry().nameSpace; }
void KGlobalData::SetNameSpace(KNameSpace* nameSpace) { TheRegistry().nameSpace = nameSpace; }

KErrorManage* KGlobalData::GetErrorManage() { return TheRegistry().errorManage; }
void KGlobalData::SetErrorManage(KErrorManage* errorManage) { TheRegistry().errorManage = errorManage; }

KActionManage* KGlobalData::GetActionManage() { return TheRegistry().actionManage; }
void KGlobalData::SetActionManage(KActionManage* actionManage) {
    TheRegistry().actionManage = actionManage;
}

KUndoManage* KGlobalData::GetUndoManage() { return TheRegistry().undoManage; }
void KGlobalData::SetUndoManage(KUndoManage* undoManage) { TheRegistry().undoManage = undoManage; }

KSizeTable* KGlobalData::GetSysSizeTable() { return TheRegistry().sizeTable; }
void KGlobalData::SetSysSizeTable(KSizeTable* sizeTable) { TheRegistry().sizeTable = sizeTable; }

KDataLib* KGlobalData::GetSysDataLib() { return TheRegistry().dataLib; }
void KGlobalData::SetSysDataLib(KDataLib* dataLib) { TheRegistry().dataLib = dataLib; }

KFileBitmap* KGlobalData::GetSysBkBitmapFile() { return TheRegistry().bkBitmap; }
void KGlobalData::SetSysBitmapFile(KFileBitmap* bitmap) { TheRegistry().bkBitmap = bitmap; }

KShapeTable* KGlobalData::GetShapeTable() { return TheRegistry().shapeTable; }
void KGlobalData::SetShapeTable(KShapeTable* shapeTable) { TheRegistry().shapeTable = shapeTable; }

KSystemSetting* KGlobalData::GetSystemSetting() { return TheRegistry().systemSetting; }
void KGlobalData::SetSystemSetting(KSystemSetting* setting) { TheRegistry().systemSetting = setting; }

std::vector<KSimpleData*>* KGlobalData::GetSimpleDataList() { return TheRegistry().simpleDataList; }
void KGlobalData::SetSimpleDataList(std::vector<KSimpleData*>* list) {
    TheRegistry().simpleDataList = list;
}

const KSimpleDataIndex* KGlobalData::GetSimpleDataIndex() { return TheRegistry().simpleDataIndex; }
void KGlobalData::SetSimpleDataIndex(const KSimpleDataIndex* index) {
    TheRegistry().simpleDataIndex = index;
}

std::vector<KSimpleData*>* KGlobalData::GetImCreateSimpleDataList() {
    // The library refills the list in place. The answer is whatever list pointer is installed
    // after that call, null when none is. Without a library the list is answered as it stands.
    if (KDataLib* dataLib = GetSysDataLib()) {
        dataLib->CreateSimpleDataList();
    }
    return GetSimpleDataList();
}

KUnitTable* KGlobalData::GetSysUnitTable() {
    // Example: with a size table installed but no unit table behind it, this answers null, and so
    // does each of the four unit accessors below.
    KSizeTable* sizeTable = GetSysSizeTable();
    return sizeTable != nullptr ? sizeTable->GetUnitTable() : nullptr;
}

KLenUnitTable* KGlobalData::GetSysLenUnitTable() {
    KUnitTable* units = GetSysUnitTable();
    return units != nullptr ? units->GetLenUnitTable() : nullptr;
}

KAngleUnitTable* KGlobalData::GetSysAngleUnitTable() {
    KUnitTable* units = GetSysUnitTable();
    return units != nullptr ? units->GetAngleUnitTable() : nullptr;
}

KLenUnit* KGlobalData::GetSysCurrLenUnit() {
    KUnitTable* units = GetSysUnitTable();
    return units != nullptr ? units->GetCurrLenUnit() : nullptr;
}

KAngleUnit* KGlobalData::GetSysCurrAngUnit() {
    KUnitTable* units = GetSysUnitTable();
    return units != nullptr ? units->GetCurrAngUnit() : nullptr;
}

// Asked anew on each call; nothing is cached here.
std::filesystem::path KGlobalData::GetSysExePath() { return KProgramFolder::Get(); }
