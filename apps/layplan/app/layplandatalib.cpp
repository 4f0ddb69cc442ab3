/*
 * Publishes the caller's objects and this library through the KGlobalData setters while the
 * library lives, then clears every entry on destruction in the reverse order of setting.
 */
#include "apps/layplan/app/layplandatalib.h"

#include "core/draw/bitmap/kfilebitmap.h"
#include "core/model/registry/kglobaldata.h"

LayplanDataLib::LayplanDataLib(const Objects& objects, const std::filesystem::path& programFolder) {
    KGlobalData::SetSystemSetting(&objects.systemSetting);
    KGlobalData::SetNameSpace(&objects.nameSpace);
    KGlobalData::SetSysSizeTable(&objects.sizeTable);
    KGlobalData::SetSysDataLib(this);
    // The background entry is set only when its file loads from the program folder; otherwise this
    // constructor leaves it alone.
    if (objects.background.LoadFromFile((programFolder / kBackgroundFile).string())) {
        KGlobalData::SetSysBitmapFile(&objects.background);
    }
}

LayplanDataLib::~LayplanDataLib() {
    // Clearing each entry, including a bitmap that may never have been set, stops the registry
    // pointing at this library once it is gone.
    KGlobalData::SetSysBitmapFile(nullptr);
    KGlobalData::SetSysDataLib(nullptr);
    KGlobalData::SetSysSizeTable(nullptr);
    KGlobalData::SetNameSpace(nullptr);
    KGlobalData::SetSystemSetting(nullptr);
}
