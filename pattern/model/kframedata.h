#pragma once

#include <memory>
#include <vector>

#include "pattern/model/kvcombineobject.h"

class KDC;
class KObject;
class KReadCopyData;

// The V-combine shapes a frame keeps. It owns them.
class KFrameData {
public:
    using ShapeList = std::vector<std::unique_ptr<KVCOMBINEObject>>;

    KFrameData();
    KFrameData(const KFrameData&) = delete;
    KFrameData& operator=(const KFrameData&) = delete;
    ~KFrameData();

    int GetVCOMBINEObjectCount() const { return static_cast<int>(m_shapes.size()); }
    // Null outside the list.
    KVCOMBINEObject* GetAtVCOMBINEObject(int index) const;
    ShapeList& GetVCOMBINEObjectA() { return m_shapes; }
    // Appends; null is ignored.
    void AddVCOMBINEObject(std::unique_ptr<KVCOMBINEObject> shape);
    // Takes the shape out of the list and hands it over; null outside.
    std::unique_ptr<KVCOMBINEObject> RemoveAtVCOMBINEObject(int index);

    // Deletes every shape with a line that refers to the object; whether
    // one was deleted.
    bool DeleteObject(const KObject* object);
    void ReplaceObject(const KObject* from, KObject* to);
    void Create();
    void Draw(KDC* dc) const;
    // Appends to the target a clone of every shape.
    void Clone(KReadCopyData* copy, KFrameData& target) const;
    void AttachPAT(void*) {}

private:
    ShapeList m_shapes;
};
