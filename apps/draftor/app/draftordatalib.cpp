/*
 * Installs the process objects into the registry when built and clears them again when destroyed,
 * and keeps the registry's named value list in step with the current size column and the data
 * frame's measurements. CreateSimpleDataList refills the whole list and records what it listed:
 * the frame, where its measurements start, their order and each one's place. UpdateSimpleData
 * relies on that record to rewrite one entry in place, and it falls back to the full refill
 * whenever the frame no longer matches the record.
 */
#include "apps/draftor/app/draftordatalib.h"

#include "apps/draftor/app/draftorsimpledatalist.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "core/draw/shape/kshapetable.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"

DraftorDataLib::DraftorDataLib(const Objects& objects, const std::filesystem::path& programFolder)
    : m_objects(objects) {
    KGlobalData::SetSystemSetting(&m_objects.systemSetting);
    KGlobalData::SetNameSpace(&m_objects.nameSpace);
    KGlobalData::SetErrorManage(&m_objects.errorManage);
    KGlobalData::SetActionManage(&m_objects.actionManage);
    KGlobalData::SetUndoManage(&m_objects.undoManage);
    KGlobalData::SetSysSizeTable(&m_objects.sizeTable);
    // The registry holds this object as the data library until the destructor clears it.
    KGlobalData::SetSysDataLib(this);
    KGlobalData::SetSimpleDataList(&m_objects.simpleData.GetList());
    KGlobalData::SetSimpleDataIndex(&m_objects.simpleData.GetIndex());

    // The shape table is registered only when its file loads, and the background picture below
    // follows the same rule. On a failed load the registry entry is left as it was.
    if (m_objects.shapeTable.LoadTextFile(programFolder / kShapeFile)) {
        KGlobalData::SetShapeTable(&m_objects.shapeTable);
    }
    if (m_objects.background.LoadFromFile((programFolder / kBackgroundFile).string())) {
        KGlobalData::SetSysBitmapFile(&m_objects.background);
    }
}

DraftorDataLib::~DraftorDataLib() {
    // These four are cleared unconditionally. The rest are cleared only while the registry still
    // points at this process's object, so an object installed over them meanwhile stays
    // registered.
    KGlobalData::SetSimpleDataIndex(nullptr);
    KGlobalData::SetSimpleDataList(nullptr);
    KGlobalData::SetSysDataLib(nullptr);
    KGlobalData::SetSysBitmapFile(nullptr);
    // The process objects die with this: the registry must not keep them.
    if (KGlobalData::GetSystemSetting() == &m_objects.systemSetting) {
        KGlobalData::SetSystemSetting(nullptr);
    }
    if (KGlobalData::GetNameSpace() == &m_objects.nameSpace) {
        KGlobalData::SetNameSpace(nullptr);
    }
    if (KGlobalData::GetErrorManage() == &m_objects.errorManage) {
        KGlobalData::SetErrorManage(nullptr);
    }
    if (KGlobalData::GetActionManage() == &m_objects.actionManage) {
        KGlobalData::SetActionManage(nullptr);
    }
    if (KGlobalData::GetUndoManage() == &m_objects.undoManage) {
        KGlobalData::SetUndoManage(nullptr);
    }
    if (KGlobalData::GetSysSizeTable() == &m_objects.sizeTable) {
        KGlobalData::SetSysSizeTable(nullptr);
    }
    if (KGlobalData::GetShapeTable() == &m_objects.shapeTable) {
        KGlobalData::SetShapeTable(nullptr);
    }
}

void DraftorDataLib::CreateSimpleDataList() {
    DraftorSimpleDataList& list = m_objects.simpleData;
    list.Clear();
    if (KSizeTable* table = KGlobalData::GetSysSizeTable()) {
        if (KSizeGroup* group = table->GetCurrGroup()) {
            // With no current column, or a column GetColIndex gives as negative, no size rows are
            // listed and the list holds only measurements.
            const int column = group->GetCurrCol() ? group->GetColIndex(group->GetCurrCol()) : -1;
            if (column >= 0) {
                for (int row = 0; row < group->GetRowCount(); ++row) {
                    list.Add(group->GetAtRow(row)->GetRowName(),
                             group->GetDataValue(row, column));
                }
            }
        }
    }
    // m_firstMeasure is the number of size rows before the measurements. With 5 rows, measurement
    // place i lives at list entry 5 + i.
    m_listedFrame = KDocument::GetDataFrame();
    m_firstMeasure = list.GetList().size();
    // The places are made again only when the frame lists other
    // measurements than last time (a recompute changes values, not the list).
    const int count = m_listedFrame ? m_listedFrame->GetMeasureDataCount() : 0;
    // Places are compared by pointer and in order. The same count with one measurement swapped
    // still counts as changed and rebuilds both m_placed and m_measurePlaces.
    bool samePlaces = static_cast<size_t>(count) == m_placed.size();
    for (int i = 0; i < count && samePlaces; ++i) {
        samePlaces = m_listedFrame->GetAtMeasureData(i) == m_placed[static_cast<size_t>(i)];
    }
    if (!samePlaces) {
        m_placed.clear();
        m_measurePlaces.clear();
        for (int i = 0; i < count; ++i) {
            const KMeasureData* measure = m_listedFrame->GetAtMeasureData(i);
            m_placed.push_back(measure);
            // try_emplace keeps the first place when the same measurement pointer appears twice in
            // the frame.
            m_measurePlaces.try_emplace(measure, i);
        }
    }
    for (const KMeasureData* measure : m_placed) {
        const KData& value = measure->GetData();
        list.Add(value.GetDataName(), value.GetUserValue());
    }
    // Lets the list keep or rebuild its name index, depending on whether any name moved during
    // this filling.
    list.FinishFilling();
}

void DraftorDataLib::UpdateSimpleData(const KMeasureData& measure) {
    const KFrame* dataFrame = KDocument::GetDataFrame();
    const auto place = m_measurePlaces.find(&measure);
    DraftorSimpleDataList& list = m_objects.simpleData;
    // The entry stands only while the frame still lists what was rebuilt from
    // it, in the same places; anything else takes the whole rebuild.
    if (!dataFrame || dataFrame != m_listedFrame || place == m_measurePlaces.end() ||
        dataFrame->GetMeasureDataCount() != static_cast<int>(m_measurePlaces.size()) ||
        dataFrame->GetAtMeasureData(place->second) != &measure ||
        list.GetList().size() != m_firstMeasure + m_measurePlaces.size()) {
        CreateSimpleDataList();
        return;
    }
    const KData& value = measure.GetData();
    // With m_firstMeasure 5 and the measurement at place 2, entry 7 is rewritten. Only a rename
    // makes the list rebuild its index.
    list.Set(m_firstMeasure + static_cast<size_t>(place->second), value.GetDataName(),
             value.GetUserValue());
}
