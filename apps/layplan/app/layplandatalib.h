#pragma once

#include <filesystem>

#include "core/model/registry/kdatalib.h"

class KFileBitmap;
class KNameSpace;
class KSizeTable;
class KSystemSetting;

// Installs the program's process-wide objects into the registry: the system
// setting, the object factory, the size table, itself, and the background
// picture beside the program only when it loads. No undo manager is
// installed: the marker's is reached through the controller.
class LayplanDataLib : public KDataLib {
public:
    struct Objects {
        KSystemSetting& systemSetting;
        KNameSpace& nameSpace;
        KSizeTable& sizeTable;
        KFileBitmap& background;
    };
    static constexpr const char* kBackgroundFile = "SysData/DraftorBackground.bmp";

    LayplanDataLib(const Objects& objects, const std::filesystem::path& programFolder);
    ~LayplanDataLib() override;
    LayplanDataLib(const LayplanDataLib&) = delete;
    LayplanDataLib& operator=(const LayplanDataLib&) = delete;
};
