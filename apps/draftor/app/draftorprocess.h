/*
 * Holds every process-wide object as a member, so declaration order is construction order and its
 * reverse is destruction order. The data library comes after everything it registers. It installs
 * those objects in its constructor and clears them in its destructor, before any of them is
 * destroyed. DraftorSmoothDraw is built after the registry is filled, so its background lookups
 * find the system setting.
 */
#pragma once

#include <filesystem>
#include <string>

#include "apps/draftor/app/draftordatalib.h"
#include "apps/draftor/app/draftornamespace.h"
#include "apps/draftor/app/draftorsimpledatalist.h"
#include "apps/draftor/app/draftorsmoothdraw.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "core/draw/shape/kshapetable.h"
#include "core/model/registry/kactionmanage.h"
#include "core/model/registry/kerrormanage.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/sizetable/ksizetable.h"
#include "apps/draftor/undo/draftorundomanage.h"

// The program's process-wide objects, built in this order (the data library
// installs them into the registry) and destroyed in the reverse order.
class DraftorProcess {
public:
    static constexpr const char* kRegistryBase = "Settings";

    explicit DraftorProcess(const std::filesystem::path& programFolder);
    ~DraftorProcess();
    DraftorProcess(const DraftorProcess&) = delete;
    DraftorProcess& operator=(const DraftorProcess&) = delete;

    KShapeTable& GetShapeTable() { return m_shapeTable; }
    KSystemSetting& GetSystemSetting() { return m_systemSetting; }
    DraftorNameSpace& GetNameSpace() { return m_nameSpace; }
    DraftorUndoManage& GetUndoManage() { return m_undoManage; }
    KSizeTable& GetSizeTable() { return m_sizeTable; }
    DraftorSimpleDataList& GetSimpleData() { return m_simpleData; }
    DraftorDataLib& GetDataLib() { return m_dataLib; }
    DraftorSmoothDraw& GetSmoothDraw() { return m_smoothDraw; }

private:
    std::string m_registryBase = kRegistryBase;
    KShapeTable m_shapeTable;
    KSystemSetting m_systemSetting;
    DraftorNameSpace m_nameSpace;
    KErrorManage m_errorManage;
    KActionManage m_actionManage;
    DraftorUndoManage m_undoManage;
    KSizeTable m_sizeTable;
    KFileBitmap m_background;
    DraftorSimpleDataList m_simpleData;
    // Must stay declared after every member it is given. Moving it up would hand it references to
    // objects that are not yet built and have it outlive them.
    DraftorDataLib m_dataLib;
    // The last member, built once the data library has registered the system setting it reads.
    DraftorSmoothDraw m_smoothDraw;
};
