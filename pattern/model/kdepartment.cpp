#include "pattern/model/kdepartment.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "core/model/base/kobject.h"
#include "core/model/base/kownedtables.h"
#include "core/model/base/kreaddata.h"
#include "core/model/base/kstring.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/rules/ksource.h"
#include "core/model/sizetable/ksizetable.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"

namespace {

// The process record as the part carries it: bytes 12 to 31 hold the
// design's protection text, which a part has no use for and must not leak.
void WritePartHeader(KFile* file) {
    KSystemVariable::Record bytes = KGlobalData::GetSysVariable()->ToBytes();
    std::fill(bytes.begin() + 12, bytes.end(), 0);
    file->WriteBytes(bytes.data(), bytes.size());
}

bool RuleReachesOutside(const KSource* rule, const KReadData& data) {
    auto outside = [&](const KObject* object) { return !object || data.FindObject(object) < 0; };
    for (int i = 0; i < rule->GetDestCount(); ++i) {
        if (outside(rule->GetAtDest(i))) {
            return true;
        }
    }
    for (int i = 0; i < rule->GetSrcCount(); ++i) {
        if (outside(rule->GetAtSrc(i))) {
            return true;
        }
    }
    for (int i = 0; i < rule->GetExtraSrcCount(); ++i) {
        if (outside(rule->GetAtExtraSrc(i))) {
            return true;
        }
    }
    return false;
}

// Appends what `from` lists to `to`, list by list in order.
void AppendLists(const KFrame& from, KFrame& to) {
    KReadData listed;
    from.Collect(&listed);
    for (int i = 0; i < listed.GetObjectSize(); ++i) {
        to.AddObject(listed.GetAtObject(i));
    }
    for (int i = 0; i < from.GetDataCount(); ++i) {
        to.AddData(from.GetAtData(i));
    }
    for (int i = 0; i < from.GetSourceCount(); ++i) {
        to.AddSource(from.GetAtSource(i));
    }
}

}  // namespace

void KDepartment::AddObject(KObject* object) {
    if (object && std::find(m_objects.begin(), m_objects.end(), object) == m_objects.end()) {
        m_objects.push_back(object);
    }
}

KObject* KDepartment::GetAtObject(int i) const {
    return i >= 0 && i < GetObjectCount() ? m_objects[static_cast<size_t>(i)] : nullptr;
}

int KDepartment::CanSaveDepartment() const {
    return m_layer && m_frame && m_frame->GetFrameID() != 1 && !m_frame->IsEmpty() ? 1 : 0;
}

void KDepartment::Create(KReadData* data) const {
    if (m_type == kObjectType) {
        for (KObject* object : m_objects) {
            data->AddObject(object);
            if (object->GetSource()) {
                data->AddSource(object->GetSource());
            }
        }
    } else if (m_type == kFrameType && m_frame) {
        if (KFrame* dataFrame = m_frame->GetDataFrame()) {
            dataFrame->Collect(data);
        }
        m_frame->Collect(data);
    }
    for (int i = data->GetSourceSize() - 1; i >= 0; --i) {
        const KSource* rule = data->GetAtSource(i);
        if (rule && RuleReachesOutside(rule, *data)) {
            data->RemoveAtSource(i);
        }
    }
}

int KDepartment::SaveDepartment(KFile* file) const {
    if (!CanSaveDepartment() || !m_sizeTable) {
        return 0;
    }
    // Built aside, so that a failed save writes nothing.
    KFile part;
    part.WriteBytes(kMagic, kMagicSize);
    WritePartHeader(&part);
    part.WriteInt(m_type);
    if (!m_sizeTable->Save(&part)) {
        return 0;
    }
    if (m_type == kFrameType) {
        try {
            KReadData data;
            Create(&data);
            KPatternFile::WriteTables(&part, data);
            KString::WriteString(&part, std::string(kMagic, kMagicSize));
            const KFrame* dataFrame = m_frame->GetDataFrame() ? m_frame->GetDataFrame() : m_frame;
            dataFrame->SaveDepartment(&part, &data);
            part.WriteInt(0);
            m_frame->SaveDepartment(&part, &data);
            for (int i = 0; i < 4; ++i) {
                part.WriteInt(0);
            }
            part.WriteBytes("\0", 1);
            part.WriteInt(0);
        } catch (...) {
            return 0;
        }
    }
    if (!part.ok()) {
        return 0;
    }
    file->WriteBytes(part.Bytes());
    return file->ok() ? 1 : 0;
}

int KDepartment::LoadDepartment(KFile* file) {
    if (!m_frame || !m_sizeTable) {
        return 0;
    }
    char magic[kMagicSize] = {};
    if (!file->ReadBytes(magic, kMagicSize) || std::memcmp(magic, kMagic, kMagicSize) != 0) {
        return 0;
    }
    KSystemVariable header;  // read and not used
    int32_t type = 0;
    if (!header.Load(file) || !file->ReadInt(type)) {
        return 0;
    }
    // The size table reads aside and is swapped in once everything else has
    // been read. A block of the older form has no inch-fraction mode: the
    // target's stays.
    KSizeTable scratchTable;
    scratchTable.GetSizeGroup().SetHexMode(m_sizeTable->GetSizeGroup().GetHexMode());
    if (!scratchTable.Load(file) || !file->ok()) {
        return 0;
    }

    // The part's objects, values and rules are owned by `tables` until the
    // target layer adopts them; the scratch frames only list them.
    KOwnedTables tables;
    KFrame scratchData;
    KFrame scratchFrame;
    scratchFrame.SetDataFrame(&scratchData);
    struct ListsOnly {
        KFrame& frame;
        ~ListsOnly() {
            // A linked frame empties without deleting what it lists.
            KFrame anchor;
            frame.SetDataFrame(&anchor);
            frame.EmptyData();
        }
    } listsOnly{scratchData};
    if (type == kFrameType) {
        // The frame record of a piece has another form; parts come from
        // design frames, and joining needs a layer to own what the data
        // frame does not list.
        KNameSpace* factory = KGlobalData::GetNameSpace();
        if (!factory || !m_layer || m_frame->GetFrameID() == 1) {
            return 0;
        }
        KReadData data;
        data.SetVersion(kRecordVersion);
        data.SetNameSpace(factory);
        bool loaded = false;
        try {
            std::string marker;
            int32_t reserved = 0;
            char zero = 0;
            loaded = KPatternFile::ReadTables(file, *factory, data, tables) &&
                     KString::ReadString(file, marker) &&
                     scratchData.LoadDepartment(file, &data) && file->ReadInt(reserved) &&
                     scratchFrame.LoadDepartment(file, &data);
            for (int i = 0; i < 4 && loaded; ++i) {
                loaded = file->ReadInt(reserved);
            }
            loaded = loaded && file->ReadBytes(&zero, 1) && file->ReadInt(reserved) && file->ok();
        } catch (const std::bad_alloc&) {
            throw;  // not the file's fault: the caller's command says so
        } catch (...) {
            loaded = false;
        }
        if (!loaded) {
            return 0;
        }
    }
    // The swap's one allocation comes before it changes anything; running
    // out of memory after it takes the part out of the lists again and puts
    // the old table back.
    m_sizeTable->Swap(scratchTable);
    if (type == kFrameType) {
        try {
            KFrame* dataFrame = m_frame->GetDataFrame() ? m_frame->GetDataFrame() : m_frame;
            try {
                AppendLists(scratchData, *dataFrame);
                AppendLists(scratchFrame, *m_frame);
            } catch (const std::bad_alloc&) {
                m_layer->Unlist(tables);
                throw;
            }
            m_layer->Adopt(std::move(tables));
        } catch (const std::bad_alloc&) {
            m_sizeTable->Swap(scratchTable);
            throw;
        }
    }
    m_type = type;
    return 1;
}
