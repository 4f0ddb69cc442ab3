/*
 * Copies, saves and loads a surface style as its colour followed by its shape name in the string
 * format of KString.
 */
#include "core/draw/style/ksurfaceproperty.h"

#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"

KObjectProperty& KSurfaceProperty::Copy(const KObjectProperty& other) {
    if (auto surface = dynamic_cast<const KSurfaceProperty*>(&other)) {
        // Only the property record is copied, from a surface property only.
        m_prop = surface->m_prop;
    }
    return *this;
}

bool KSurfaceProperty::Save(KFile* file) const {
    file->WriteInt(m_prop.color);
    KString::WriteString(file, m_prop.shapeName);
    return file->ok();
}

bool KSurfaceProperty::Load(KFile* file, double) {
    file->ReadInt(m_prop.color);
    // The string read's own result is not used, so ok() decides whether the record counts as read.
    KString::ReadString(file, m_prop.shapeName);
    return file->ok();
}
