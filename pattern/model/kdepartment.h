#pragma once

#include <cstddef>
#include <vector>

class KFile;
class KFrame;
class KLayer;
class KObject;
class KReadData;
class KSizeTable;

// The part file: one design frame of a design with the data of the whole
// design, to be imported into another design or previewed. Type 2 carries a
// frame with its data; type 4 (an object list) carries nothing after the
// size table. Set up by the caller, used for one save or load; owns nothing.
class KDepartment {
public:
    static constexpr char kMagic[] = "DEPARTMENT";
    static constexpr size_t kMagicSize = 10;
    static constexpr int kFrameType = 2;
    static constexpr int kObjectType = 4;
    // The version of the records the writer produces and the reader assumes.
    static constexpr int kRecordVersion = 11;

    KDepartment() = default;
    virtual ~KDepartment() = default;

    void SetDepartmentType(int type) { m_type = type; }
    int GetDepartmentType() const { return m_type; }
    void SetLayer(KLayer* layer) { m_layer = layer; }
    KLayer* GetLayer() const { return m_layer; }
    void SetFrame(KFrame* frame) { m_frame = frame; }
    KFrame* GetFrame() const { return m_frame; }
    void SetSizeTable(KSizeTable* table) { m_sizeTable = table; }
    KSizeTable* GetSizeTable() const { return m_sizeTable; }
    // Appends unless present.
    void AddObject(KObject* object);
    int GetObjectCount() const { return static_cast<int>(m_objects.size()); }
    KObject* GetAtObject(int i) const;

    // 1 with a layer and a frame that is no piece and not empty.
    int CanSaveDepartment() const;
    // What the part carries; rules that reach outside it are dropped.
    void Create(KReadData* data) const;
    // 1 when the whole part was written.
    int SaveDepartment(KFile* file) const;
    // 1 when the whole part was read. The part loads aside and joins the
    // frame, its data frame, the layer and the size table only then: a
    // failed load leaves them all as they were. Running out of memory is no
    // failed load: std::bad_alloc leaves, and the frames, the layer, the size
    // table and the type stay as they were. The file's type replaces the one
    // set.
    int LoadDepartment(KFile* file);

private:
    int m_type = 0;
    KLayer* m_layer = nullptr;
    KFrame* m_frame = nullptr;
    std::vector<KObject*> m_objects;
    KSizeTable* m_sizeTable = nullptr;
};
