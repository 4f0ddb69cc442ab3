/*
 * Looks up dispatch identifiers by member name, ignoring case, and calls members by identifier.
 * The call kind in the flags picks between a method and a property's get or put accessor, which
 * share one identifier.
 */
#include "platform/component/ktypeinfo.h"

#include <algorithm>
#include <cctype>

namespace {

// The sizes are compared first, so std::equal never reads past the end of either name. Each char
// goes through unsigned char because tolower is undefined for negative values other than EOF.
bool SameName(const std::string& a, const char* b) {
    const std::string_view other(b);
    return a.size() == other.size() &&
           std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

uint16_t FlagOf(KMemberKind kind) {
    switch (kind) {
    case KMemberKind::Method: return DISPATCH_METHOD;
    case KMemberKind::PropertyGet: return DISPATCH_PROPERTYGET;
    case KMemberKind::PropertyPut: return DISPATCH_PROPERTYPUT;
    }
    // A kind outside the switch gives 0, which matches no flags in Invoke.
    return 0;
}

}  // namespace

HRESULT KTypeInfo::GetIDOfName(const char* name, int32_t& dispid) const {
    dispid = -1;
    if (!name) return DISP_E_UNKNOWNNAME;
    for (const KTypeMember& member : m_members) {
        if (SameName(member.name, name)) {
            dispid = member.dispid;
            return S_OK;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT KTypeInfo::GetIDsOfNames(const char* const* names, uint32_t count, int32_t* dispids) const {
    if (!names || !dispids) return E_POINTER;
    HRESULT result = S_OK;
    for (uint32_t i = 0; i < count; ++i) {
        // Keeps going after an unknown name, so every known name still gets its identifier and
        // each unknown one gets -1.
        if (FAILED(GetIDOfName(names[i], dispids[i]))) result = DISP_E_UNKNOWNNAME;
    }
    return result;
}

HRESULT KTypeInfo::Invoke(void* object, int32_t dispid, uint16_t flags,
                          std::vector<KVariant>& arguments, KVariant* result) const {
    for (const KTypeMember& member : m_members) {
        // A property's get and put share one identifier, so the flags choose between them. If the
        // flags allow several kinds, the first matching member in interface order is called.
        if (member.dispid == dispid && (flags & FlagOf(member.kind))) {
            return member.call(object, arguments, result);
        }
    }
    return DISP_E_MEMBERNOTFOUND;
}
