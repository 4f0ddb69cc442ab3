#pragma once

#include <utility>

// A counted reference to a component object: takes one reference and gives it
// back when it goes.
template <class T>
class DxfRef {
public:
    DxfRef() = default;
    // Takes a new reference to object.
    explicit DxfRef(T* object) : m_object(object) {
        if (m_object) m_object->AddRef();
    }
    DxfRef(const DxfRef& other) : DxfRef(other.m_object) {}
    DxfRef(DxfRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    DxfRef& operator=(DxfRef other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~DxfRef() {
        if (m_object) m_object->Release();
    }

    // Adopts a reference the caller already holds.
    static DxfRef Adopt(T* object) {
        DxfRef ref;
        ref.m_object = object;
        return ref;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Hands out one more reference; null out when there is no object.
    template <class U>
    void CopyTo(U** out) const {
        *out = m_object;
        if (m_object) m_object->AddRef();
    }

private:
    T* m_object = nullptr;
};
