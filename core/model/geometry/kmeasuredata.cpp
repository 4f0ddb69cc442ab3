/*
 * A named, typed series of double values attached to an object: m_data holds the name and type and
 * m_values the numbers. Save writes the base object, m_data, a count and then each value. Load
 * reads them back in the same order and appends the loaded values to any already held. Drawing and
 * selection drawing go to the source rule, and nothing is drawn without one.
 */
#include "core/model/geometry/kmeasuredata.h"

#include "platform/file/kfile.h"
#include "core/model/rules/ksource.h"

const KRuntimeClass KMeasureData::classRecord = {"KMeasureData", &KObject::classRecord};

namespace {
// Bytes per stored double, used to check a count against what is left in the file.
constexpr size_t kValueBytes = 8;
}

KMeasureData::KMeasureData() = default;

KMeasureData::KMeasureData(KDataTypeEnum type) {
    m_data.SetDataType(type);
}

KMeasureData::KMeasureData(const std::string& name, KDataTypeEnum type) {
    m_data.SetDataName(name);
    m_data.SetDataType(type);
}

KMeasureData::KMeasureData(const KMeasureData& other)
    : KObject(), m_data(other.m_data), m_values(other.m_values) {}

KMeasureData& KMeasureData::operator=(const KMeasureData& other) {
    m_data = other.m_data;
    m_values = other.m_values;
    return *this;
}

KMeasureData::~KMeasureData() = default;

KObject& KMeasureData::Copy(const KObject& other) {
    KObject::Copy(other);
    // A copy onto itself is skipped, and a non-measure object copies only its base part.
    if (auto* measure = dynamic_cast<const KMeasureData*>(&other); measure && measure != this) {
        *this = *measure;
    }
    return *this;
}

void KMeasureData::RemoveAllValue() {
    m_values.clear();
    // shrink_to_fit also releases the capacity, not just the elements.
    m_values.shrink_to_fit();
}

bool KMeasureData::Save(KFile* file, KReadData* data) const {
    KObject::Save(file, data);
    m_data.Save(file);
    file->WriteInt(static_cast<int32_t>(m_values.size()));
    for (double value : m_values) {
        file->WriteDouble(value);
    }
    return file->ok();
}

bool KMeasureData::Load(KFile* file, KReadData* data) {
    // The base part lands in a scratch object, so a short record changes
    // nothing here.
    KMeasureData read;
    int32_t count = 0;
    if (!read.KObject::Load(file, data) || !read.m_data.Load(file) || !file->ReadInt(count)) {
        return false;
    }
    // A count of 100 with 400 bytes left fails here (400 / 8 = 50), so a corrupt count never
    // allocates a huge vector.
    if (count < 0 || static_cast<size_t>(count) > file->Remaining() / kValueBytes) {
        file->SetFailed();
        return false;
    }
    std::vector<double> values(static_cast<size_t>(count));
    for (double& value : values) {
        file->ReadDouble(value);
    }
    if (!file->ok()) {
        return false;
    }
    // The current source is kept across the base copy, so loading never changes which rule this
    // data belongs to.
    KSource* rule = GetSource();
    KObject::Copy(read);
    SetSource(rule);
    m_data = read.m_data;
    m_values.insert(m_values.end(), values.begin(), values.end());
    return true;
}

void KMeasureData::Draw(KDC* dc) const {
    if (GetSource()) {
        GetSource()->Draw(dc);
    }
}

void KMeasureData::DrawSelect(KDC* dc) const {
    if (GetSource()) {
        GetSource()->DrawSelect(dc);
    }
}
