/*
 * Gives the clipboard record its ownership rules. A move passes the payload to the target and
 * resets the source to an empty record. Release frees only what the record owns (byReference 0)
 * and then zeroes it. Every typed setter goes through Store, so it fully replaces the old value.
 */
#include "core/model/values/kparamtype.h"

#include <cstdlib>
#include <cstring>
#include <utility>

KPARAMTYPE::KPARAMTYPE(KPARAMTYPE&& other) noexcept : m_param(std::move(other.m_param)) {
    // Resetting the source clears its byReference and its pointers, so its destructor frees
    // nothing that now belongs to this record.
    other.m_param = K_PARAM_TYPE();
}

KPARAMTYPE& KPARAMTYPE::operator=(KPARAMTYPE&& other) noexcept {
    if (this != &other) {
        // The target's own payload is freed first; the self-move check stops a record from
        // releasing what it is about to take.
        Release();
        m_param = std::move(other.m_param);
        other.m_param = K_PARAM_TYPE();
    }
    return *this;
}

KPARAMTYPE::~KPARAMTYPE() {
    Release();
}

void KPARAMTYPE::Release() {
    if (m_param.byReference == 0) {
        int type = m_param.type;
        if (type >= kFirstBuffer && type <= kLastBuffer) {
            // Each buffer type has its own slot: type 12 frees buffers[2].
            std::free(m_param.buffers[type - kFirstBuffer]);
        } else if (type == kStringPointer && m_param.pstrValue) {
            // An owned string pointer only has its contents emptied and its storage given back;
            // the string object itself is not deleted.
            std::string().swap(*m_param.pstrValue);
        } else if (type == kObject && m_param.objectValue && m_param.objectDeleter) {
            m_param.objectDeleter(m_param.objectValue);
        }
    }
    // Every member, type included, goes back to its default, so a released record reads as kNone.
    m_param = K_PARAM_TYPE();
}

void KPARAMTYPE::SetValue(unsigned char value) {
    Store(kUChar, &K_PARAM_TYPE::ucValue, value);
}

void KPARAMTYPE::SetValue(short value) {
    Store(kShort, &K_PARAM_TYPE::sValue, value);
}

void KPARAMTYPE::SetValue(long value) {
    // long and unsigned long are narrowed to 32 bits to fit the record's fixed-width members.
    Store(kLong, &K_PARAM_TYPE::lValue, static_cast<int32_t>(value));
}

void KPARAMTYPE::SetValue(float value) {
    Store(kFloat, &K_PARAM_TYPE::fValue, value);
}

void KPARAMTYPE::SetValue(double value) {
    Store(kDouble, &K_PARAM_TYPE::dValue, value);
}

void KPARAMTYPE::SetValue(int value) {
    Store(kInt, &K_PARAM_TYPE::iValue, value);
}

void KPARAMTYPE::SetValue(unsigned long value) {
    Store(kULong, &K_PARAM_TYPE::ulValue, static_cast<uint32_t>(value));
}

void KPARAMTYPE::SetValue(const std::string& value) {
    Store(kString, &K_PARAM_TYPE::strValue, value);
}

void KPARAMTYPE::SetValue(int type, void* data, int byReference) {
    Release();
    m_param.type = type;
    m_param.byReference = byReference;
    if (type >= kFirstBuffer && type <= kLastBuffer) {
        m_param.buffers[type - kFirstBuffer] = data;
        return;
    }
    switch (type) {
    case kStringPointer:
        m_param.pstrValue = static_cast<std::string*>(data);
        return;
    case kObject:
        m_param.objectValue = data;
        m_param.byReference = 1;
        return;
    default:
        break;
    }
    // A null pointer leaves a plain type at its zeroed default, holding only its type code.
    if (!data) {
        return;
    }
    switch (type) {
    case kUChar:
        std::memcpy(&m_param.ucValue, data, sizeof m_param.ucValue);
        break;
    case kShort:
        std::memcpy(&m_param.sValue, data, sizeof m_param.sValue);
        break;
    case kLong:
        std::memcpy(&m_param.lValue, data, sizeof m_param.lValue);
        break;
    case kFloat:
        std::memcpy(&m_param.fValue, data, sizeof m_param.fValue);
        break;
    case kDouble:
        std::memcpy(&m_param.dValue, data, sizeof m_param.dValue);
        break;
    case kInt:
        std::memcpy(&m_param.iValue, data, sizeof m_param.iValue);
        break;
    case kEightBytes:
        std::memcpy(m_param.llValue, data, sizeof m_param.llValue);
        break;
    case kULong:
        std::memcpy(&m_param.ulValue, data, sizeof m_param.ulValue);
        break;
    default:
        break;  // type 8 stores nothing; unknown types only their code
    }
}
