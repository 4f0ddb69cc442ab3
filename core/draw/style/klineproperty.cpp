/*
 * Implements a line style's copying and its fixed-size record: a zero word, the type, then four
 * records of nine i32 fields in one order for both Save and Load. The all-records setters apply
 * one lambda to every record through SetAll. Reverse moves a one-sided type to its partner.
 */
#include "core/draw/style/klineproperty.h"

#include "platform/file/kfile.h"

namespace {

// The one-sided line types come in pairs: each draws its parallel copies on one
// side of the path, its partner on the other.
constexpr int32_t kFirstLeftType = 3;
constexpr int32_t kLastLeftType = 5;
// Distance from each left type to its partner.
constexpr int32_t kSideOffset = 3;

}  // namespace

KObjectProperty& KLineProperty::Copy(const KObjectProperty& other) {
    // Copies the type and all four records. Any other property class leaves this one as it was.
    if (auto line = dynamic_cast<const KLineProperty*>(&other)) {
        *this = *line;
    }
    return *this;
}

bool KLineProperty::Save(KFile* file) const {
    file->WriteInt(0);  // carries no data
    file->WriteInt(m_type);
    // The field order here must match Load and the field count in kRecordBytes.
    for (const LINEPROPERTY& record : m_records) {
        file->WriteInt(record.reserved);
        file->WriteInt(record.segm[0]);
        file->WriteInt(record.segm[1]);
        file->WriteInt(record.width);
        file->WriteInt(record.dis);
        file->WriteInt(record.wenW);
        file->WriteInt(record.wenH);
        file->WriteInt(record.color);
        file->WriteInt(record.blankColor);
    }
    return file->ok();
}

bool KLineProperty::Load(KFile* file, double) {
    int32_t unused = 0;
    file->ReadInt(unused);
    file->ReadInt(m_type);
    for (LINEPROPERTY& record : m_records) {
        file->ReadInt(record.reserved);
        file->ReadInt(record.segm[0]);
        file->ReadInt(record.segm[1]);
        file->ReadInt(record.width);
        file->ReadInt(record.dis);
        file->ReadInt(record.wenW);
        file->ReadInt(record.wenH);
        file->ReadInt(record.color);
        file->ReadInt(record.blankColor);
    }
    return file->ok();
}

template <typename Setter>
void KLineProperty::SetAll(Setter set) {
    for (LINEPROPERTY& record : m_records) {
        set(record);
    }
}

void KLineProperty::SetColor(int32_t v) { SetAll([v](LINEPROPERTY& r) { r.color = v; }); }
void KLineProperty::SetBlankColor(int32_t v) { SetAll([v](LINEPROPERTY& r) { r.blankColor = v; }); }
void KLineProperty::SetWidth(int32_t v) { SetAll([v](LINEPROPERTY& r) { r.width = v; }); }
void KLineProperty::SetDis(int32_t v) { SetAll([v](LINEPROPERTY& r) { r.dis = v; }); }
void KLineProperty::SetWenW(int32_t v) { SetAll([v](LINEPROPERTY& r) { r.wenW = v; }); }
void KLineProperty::SetWenH(int32_t v) { SetAll([v](LINEPROPERTY& r) { r.wenH = v; }); }

void KLineProperty::SetSegm(int32_t v) {
    SetAll([v](LINEPROPERTY& r) { r.segm[0] = r.segm[1] = v; });
}

void KLineProperty::SetSegm(int i, int32_t v) {
    // i is not checked, so it must be 0 or 1.
    SetAll([i, v](LINEPROPERTY& r) { r.segm[i] = v; });
}

void KLineProperty::Reverse() {
    // For example, 4 becomes 7 and 7 becomes 4. Types 0 to 2 and 9 upward stay unchanged.
    if (m_type >= kFirstLeftType && m_type <= kLastLeftType) {
        m_type += kSideOffset;
    } else if (m_type >= kFirstLeftType + kSideOffset && m_type <= kLastLeftType + kSideOffset) {
        m_type -= kSideOffset;
    }
}
