#pragma once

#include <memory>

#include "core/model/base/kobject.h"

class KDC;

// One entry of a flash: the object to show, owned by the entry.
class KFlashObject {
public:
    explicit KFlashObject(std::unique_ptr<KObject> object) : m_object(std::move(object)) {}
    KFlashObject(const KFlashObject&) = delete;
    KFlashObject& operator=(const KFlashObject&) = delete;
    virtual ~KFlashObject();

    virtual void Flash(KDC* dc) = 0;
    KObject* GetObject() const { return m_object.get(); }

private:
    std::unique_ptr<KObject> m_object;
};
