#pragma once

#include <cstdint>

#include "dxfserver/interfaces/vzdxfids.h"
#include "platform/component/kcomruntime.h"

// One reference to an object of the DXF component, given back when it goes.
template <class Interface>
class KDxfObject {
public:
    KDxfObject() = default;
    // Adopts a reference the caller holds.
    explicit KDxfObject(Interface* object) : m_object(object) {}
    KDxfObject(const KDxfObject&) = delete;
    KDxfObject& operator=(const KDxfObject&) = delete;
    KDxfObject(KDxfObject&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    KDxfObject& operator=(KDxfObject&& other) noexcept {
        if (this != &other) {
            Reset();
            m_object = other.m_object;
            other.m_object = nullptr;
        }
        return *this;
    }
    ~KDxfObject() { Reset(); }

    // A new object of the class, in process or a local server; empty when
    // it cannot be made.
    static KDxfObject Create(const KGuid& clsid) {
        constexpr uint32_t kServerContext = 5;
        void* raw = nullptr;
        if (FAILED(CoCreateInstance(clsid, nullptr, kServerContext, Interface::Iid, &raw))) {
            return KDxfObject();
        }
        return KDxfObject(static_cast<Interface*>(raw));
    }

    Interface* Get() const { return m_object; }
    Interface* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // For getters that hand out a reference: the old one goes first.
    Interface** Out() {
        Reset();
        return &m_object;
    }

private:
    void Reset() {
        if (m_object) {
            m_object->Release();
            m_object = nullptr;
        }
    }

    Interface* m_object = nullptr;
};
