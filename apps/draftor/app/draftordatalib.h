#pragma once

#include <cstddef>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "core/model/registry/kdatalib.h"

class DraftorSimpleDataList;
class KActionManage;
class KErrorManage;
class KFileBitmap;
class KFrame;
class KMeasureData;
class KNameSpace;
class KShapeTable;
class KSizeTable;
class KSystemSetting;
class KUndoManage;

// The program's process-wide objects as the libraries see them. Built after
// the objects it installs, it is the one place that installs them into the
// registry: the shape table and the background picture only when their files
// load. It rebuilds the named values: the size-table rows at the current size
// first, then the data frame's measurements; a measurement a rule changed
// updates its own entry while the data frame's list of measurements is the
// one last rebuilt from.
class DraftorDataLib : public KDataLib {
public:
    struct Objects {
        KShapeTable& shapeTable;
        KSystemSetting& systemSetting;
        KNameSpace& nameSpace;
        KErrorManage& errorManage;
        KActionManage& actionManage;
        KUndoManage& undoManage;
        KSizeTable& sizeTable;
        KFileBitmap& background;
        DraftorSimpleDataList& simpleData;
    };

    static constexpr const char* kShapeFile = "Shape.txt";
    static constexpr const char* kBackgroundFile = "SysData/DraftorBackground.bmp";

    DraftorDataLib(const Objects& objects, const std::filesystem::path& programFolder);
    ~DraftorDataLib() override;
    DraftorDataLib(const DraftorDataLib&) = delete;
    DraftorDataLib& operator=(const DraftorDataLib&) = delete;

    void CreateSimpleDataList() override;
    void UpdateSimpleData(const KMeasureData& measure) override;

private:
    Objects m_objects;
    // What the last rebuild listed: the data frame, where its measurements
    // start in the list, the frame's measurements in order and each one's
    // place in the frame.
    const KFrame* m_listedFrame = nullptr;
    size_t m_firstMeasure = 0;
    std::vector<const KMeasureData*> m_placed;
    std::unordered_map<const KMeasureData*, int> m_measurePlaces;
};
