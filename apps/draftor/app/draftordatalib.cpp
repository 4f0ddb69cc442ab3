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
    KGlobalData::SetSysDataLib(this);
    KGlobalData::SetSimpleDataList(&m_objects.simpleData.GetList());

    if (m_objects.shapeTable.LoadTextFile(programFolder / kShapeFile)) {
        KGlobalData::SetShapeTable(&m_objects.shapeTable);
    }
    if (m_objects.background.LoadFromFile((programFolder / kBackgroundFile).string())) {
        KGlobalData::SetSysBitmapFile(&m_objects.background);
    }
}

DraftorDataLib::~DraftorDataLib() {
    KGlobalData::SetSimpleDataList(nullptr);
    KGlobalData::SetSysDataLib(nullptr);
    KGlobalData::SetSysBitmapFile(nullptr);
}

void DraftorDataLib::CreateSimpleDataList() {
    DraftorSimpleDataList& list = m_objects.simpleData;
    list.Clear();
    if (KSizeTable* table = KGlobalData::GetSysSizeTable()) {
        if (KSizeGroup* group = table->GetCurrGroup()) {
            const int column = group->GetCurrCol() ? group->GetColIndex(group->GetCurrCol()) : -1;
            if (column >= 0) {
                for (int row = 0; row < group->GetRowCount(); ++row) {
                    list.Add(group->GetAtRow(row)->GetRowName(),
                             group->GetDataValue(row, column));
                }
            }
        }
    }
    if (KFrame* dataFrame = KDocument::GetDataFrame()) {
        for (int i = 0; i < dataFrame->GetMeasureDataCount(); ++i) {
            const KData& value = dataFrame->GetAtMeasureData(i)->GetData();
            list.Add(value.GetDataName(), value.GetUserValue());
        }
    }
}
