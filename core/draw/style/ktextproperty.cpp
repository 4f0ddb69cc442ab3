/*
 * Builds, copies, stores and reads a text style kept as a TEXTPROPERTY record: a logical font
 * followed by three 32-bit values. The face name sits in the font as a fixed array of GBK bytes,
 * which GetFaceName decodes to UTF-8. Save and Load walk the same field order: five ints, eight
 * flag bytes, the whole face array, then the three values. Load swaps the new record in only after
 * the read and the face decoding both succeed.
 */
#include "core/draw/style/ktextproperty.h"

#include <algorithm>
#include <cstring>

#include "platform/file/kfile.h"
#include "platform/text/kcodepage.h"

namespace {

constexpr int32_t kDefaultHeight = 20;
constexpr uint8_t kVariablePitch = 2;
constexpr const char* kDefaultFace = "宋体";

}  // namespace

KTextProperty::KTextProperty() {
    KLogFont& font = m_prop.logFont;
    // Starting from the system font keeps its values for the fields not set below, such as
    // escapement and italic.
    font = KLogFont::SystemFont();
    font.height = kDefaultHeight;
    font.width = 0;
    font.weight = KLogFont::kNormalWeight;
    font.charSet = KLogFont::kChineseCharSet;
    font.pitchAndFamily = kVariablePitch;
    SetFaceName(kDefaultFace);
}

KObjectProperty& KTextProperty::Copy(const KObjectProperty& other) {
    // A property of another kind leaves this one unchanged.
    if (auto text = dynamic_cast<const KTextProperty*>(&other)) {
        m_prop = text->m_prop;
    }
    return *this;
}

bool KTextProperty::SetFaceName(const std::string& name) {
    return m_prop.logFont.SetFaceName(name);
}

std::string KTextProperty::GetFaceName() const {
    const auto& face = m_prop.logFont.faceName;
    // The array need not end in a zero byte; strnlen stops at its size, so a name that fills it is
    // read without running past it.
    std::string gbk(face.data(), strnlen(face.data(), face.size()));
    std::string utf8;
    KCodePage::GbkToUtf8(gbk, utf8);
    return utf8;
}

bool KTextProperty::Save(KFile* file) const {
    const KLogFont& font = m_prop.logFont;
    file->WriteInt(font.height);
    file->WriteInt(font.width);
    file->WriteInt(font.escapement);
    file->WriteInt(font.orientation);
    file->WriteInt(font.weight);
    const uint8_t flags[] = {font.italic,       font.underline,     font.strikeOut,
                             font.charSet,      font.outPrecision,  font.clipPrecision,
                             font.quality,      font.pitchAndFamily};
    file->WriteBytes(flags, sizeof flags);
    // The whole array is written, padding included, so every record has the same length whatever
    // the name.
    file->WriteBytes(font.faceName.data(), font.faceName.size());
    for (int32_t value : m_prop.values) {
        file->WriteInt(value);
    }
    return file->ok();
}

bool KTextProperty::Load(KFile* file, double) {
    // A scratch record, so a short read or a bad face name leaves m_prop as it was.
    TEXTPROPERTY read;
    KLogFont& font = read.logFont;
    file->ReadInt(font.height);
    file->ReadInt(font.width);
    file->ReadInt(font.escapement);
    file->ReadInt(font.orientation);
    file->ReadInt(font.weight);
    uint8_t flags[8] = {};
    file->ReadBytes(flags, sizeof flags);
    font.italic = flags[0];
    font.underline = flags[1];
    font.strikeOut = flags[2];
    font.charSet = flags[3];
    font.outPrecision = flags[4];
    font.clipPrecision = flags[5];
    font.quality = flags[6];
    font.pitchAndFamily = flags[7];
    file->ReadBytes(font.faceName.data(), font.faceName.size());
    for (int32_t& value : read.values) {
        file->ReadInt(value);
    }
    if (!file->ok()) {
        return false;
    }
    // A face name that is not GBK is reported, not shown as an empty name.
    std::string face;
    if (!KCodePage::GbkToUtf8(std::string_view(font.faceName.data(),
                                               strnlen(font.faceName.data(), font.faceName.size())),
                              face)) {
        file->SetFailed();
        return false;
    }
    m_prop = read;
    return true;
}
