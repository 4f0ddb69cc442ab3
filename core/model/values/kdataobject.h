#pragma once

#include <cstdint>
#include <memory>

#include "core/model/base/ksaveindex.h"
#include "core/model/base/kloadarena.h"

class KFile;
class KReadCopyData;

// The small polymorphic base of every value, so that contexts and rule lists
// can hold, save, load, clone and re-create values by their data id.
class KDataObject {
public:
    // Made in the arena of a document load in scope, else on the heap; deleted
    // as any other (see KLoadArena).
    static void* operator new(size_t size) { return KLoadArena::Allocate(size); }
    static void operator delete(void* item) noexcept { KLoadArena::Release(item); }

    KDataObject() = default;
    // A copy never takes the original's unique index.
    KDataObject(const KDataObject&) {}
    KDataObject& operator=(const KDataObject&) { return *this; }
    virtual ~KDataObject();

    // Copies the derived class's fields from a value of the same class.
    virtual KDataObject& Copy(const KDataObject& other);
    virtual int GetDataID() const = 0;
    virtual bool Save(KFile* file) const = 0;
    virtual bool Load(KFile* file) = 0;

    // A new value made by the copy context's factory for this data id, with
    // this value's fields; null without a context or when its factory does
    // not know the id.
    std::unique_ptr<KDataObject> Clone(KReadCopyData* copy) const;

    void SetUniqueIndex(int32_t index) { m_uniqueIndex = index; }
    int32_t GetUniqueIndex() const { return m_uniqueIndex; }
    // Takes a fresh number from the process-wide unique space.
    void CreateUniqueIndex();

protected:
    // Member-wise copy from a value of the same class T; a value of another
    // class leaves self as it is.
    template <class T>
    static KDataObject& CopySame(T& self, const KDataObject& other) {
        if (auto source = dynamic_cast<const T*>(&other)) {
            self = *source;
        }
        return self;
    }

private:
    friend class KReadData;

    int32_t m_uniqueIndex = -1;  // never written to file
    KSaveIndex m_saveIndex;
};
