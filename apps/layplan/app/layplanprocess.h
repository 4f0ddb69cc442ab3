#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "apps/layplan/app/layplandatalib.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "core/model/registry/knamespace.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/sizetable/ksizetable.h"
#include "marker/engines/knestengine.h"
#include "marker/model/layer/kmundomanage.h"
#include "marker/model/maker/kmaker.h"

// The program's process-wide objects, built in this order and destroyed in
// the reverse order: the registry base, the marker controller (it reads
// "SysData/MSetting.dat"), the marker undo manager registered with it, the
// system setting, the object factory, the size table, the background picture
// and the data library that installs them; last the two engines of the
// program's own nesting.
class LayplanProcess {
public:
    explicit LayplanProcess(const std::filesystem::path& programFolder);
    ~LayplanProcess();
    LayplanProcess(const LayplanProcess&) = delete;
    LayplanProcess& operator=(const LayplanProcess&) = delete;

    KMaker& GetMaker() { return m_maker; }
    KMUndoManage& GetUndoManage() { return m_undoManage; }
    KSystemSetting& GetSystemSetting() { return m_systemSetting; }
    KSizeTable& GetSizeTable() { return m_sizeTable; }
    LayplanDataLib& GetDataLib() { return m_dataLib; }
    KNestEngine& GetNestEngine(int index) { return m_nestEngines[static_cast<size_t>(index)]; }

private:
    std::string m_registryBase;
    KMaker m_maker;
    KMUndoManage m_undoManage;
    KSystemSetting m_systemSetting;
    KNameSpace m_nameSpace;
    KSizeTable m_sizeTable;
    KFileBitmap m_background;
    LayplanDataLib m_dataLib;
    std::array<KNestEngine, 2> m_nestEngines;
};
