#pragma once

#include <filesystem>
#include <vector>

class KActionManage;
class KAngleUnit;
class KAngleUnitTable;
class KClipBoard;
class KDataLib;
class KErrorManage;
class KFileBitmap;
class KLenUnit;
class KLenUnitTable;
class KNameSpace;
class KPropertyTable;
class KShapeTable;
class KSimpleData;
class KSimpleDataIndex;
class KSizeTable;
class KSystemSetting;
class KSystemVariable;
class KUndoManage;
class KUnitTable;

// The process-wide registry: the programs install their objects at start, the
// libraries read them. Nothing installed here is owned by the registry:
// installing replaces the pointer, the installer deletes its object at exit.
class KGlobalData {
public:
    // Always present, held by the registry itself.
    static KSystemVariable* GetSysVariable();
    static KPropertyTable* GetSysPropertyTable();
    static KClipBoard* GetClipBoard();

    static KNameSpace* GetNameSpace();
    static void SetNameSpace(KNameSpace* nameSpace);
    static KErrorManage* GetErrorManage();
    static void SetErrorManage(KErrorManage* errorManage);
    static KActionManage* GetActionManage();
    static void SetActionManage(KActionManage* actionManage);
    static KUndoManage* GetUndoManage();
    static void SetUndoManage(KUndoManage* undoManage);
    static KSizeTable* GetSysSizeTable();
    static void SetSysSizeTable(KSizeTable* sizeTable);
    static KDataLib* GetSysDataLib();
    static void SetSysDataLib(KDataLib* dataLib);
    static KFileBitmap* GetSysBkBitmapFile();
    static void SetSysBitmapFile(KFileBitmap* bitmap);
    static KShapeTable* GetShapeTable();
    static void SetShapeTable(KShapeTable* shapeTable);
    static KSystemSetting* GetSystemSetting();
    static void SetSystemSetting(KSystemSetting* setting);
    static std::vector<KSimpleData*>* GetSimpleDataList();
    static void SetSimpleDataList(std::vector<KSimpleData*>* list);
    // The owner's name index over that list; formulas look names up through
    // it while it covers the list they are given.
    static const KSimpleDataIndex* GetSimpleDataIndex();
    static void SetSimpleDataIndex(const KSimpleDataIndex* index);

    // Lets the installed data library refill the simple-data list first.
    static std::vector<KSimpleData*>* GetImCreateSimpleDataList();

    // Reached through the installed size table; null when any link is missing.
    static KUnitTable* GetSysUnitTable();
    static KLenUnitTable* GetSysLenUnitTable();
    static KAngleUnitTable* GetSysAngleUnitTable();
    static KLenUnit* GetSysCurrLenUnit();
    static KAngleUnit* GetSysCurrAngUnit();

    // The folder that holds the running program.
    static std::filesystem::path GetSysExePath();
};
