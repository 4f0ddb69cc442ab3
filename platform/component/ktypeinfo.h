#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/component/idispatch.h"
#include "platform/component/kguid.h"

enum class KParamType { Long, Double, String, Unknown, LongOut, DoubleOut, StringOut, UnknownOut };

enum class KMemberKind { Method, PropertyGet, PropertyPut };

// One member of a dual interface as its type library lists it.
struct KTypeMember {
    std::string name;  // the property's name for both accessors
    int32_t dispid = 0;
    KMemberKind kind = KMemberKind::Method;
    std::string help;  // "property Name", "method SetPoint"
    std::vector<KParamType> params;
    // Calls the member on an interface pointer given as void*.
    std::function<HRESULT(void*, std::vector<KVariant>&, KVariant*)> call;
};

// Type information of one dual interface: its members in interface order.
// GetIDsOfNames and Invoke of an object go through it.
class KTypeInfo {
public:
    KTypeInfo(std::string name, const KGuid& iid, std::string help)
        : m_name(std::move(name)), m_iid(iid), m_help(std::move(help)) {}

    const std::string& GetName() const { return m_name; }
    const KGuid& GetIid() const { return m_iid; }
    const std::string& GetHelp() const { return m_help; }
    const std::vector<KTypeMember>& GetMembers() const { return m_members; }

    void AddMember(KTypeMember member) { m_members.push_back(std::move(member)); }

    // Dispatch id of a member name (case-insensitive); DISP_E_UNKNOWNNAME
    // with -1 for a name the interface lacks.
    HRESULT GetIDOfName(const char* name, int32_t& dispid) const;
    HRESULT GetIDsOfNames(const char* const* names, uint32_t count, int32_t* dispids) const;
    // Calls the member with this dispatch id whose kind the flags allow.
    HRESULT Invoke(void* object, int32_t dispid, uint16_t flags, std::vector<KVariant>& arguments,
                   KVariant* result) const;

private:
    std::string m_name;
    KGuid m_iid;
    std::string m_help;
    std::vector<KTypeMember> m_members;
};

// A type library: its identifier, version, help string and interfaces.
struct KTypeLibrary {
    KGuid libid;
    int major = 1;
    int minor = 0;
    std::string help;
    std::vector<const KTypeInfo*> interfaces;
};
