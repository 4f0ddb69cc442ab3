#pragma once

#include <vector>

class KObject;
class KDataObject;
class KSource;
class KNameSpace;

// The save and load context: tables of objects, values and rules through which
// records refer to one another by index (-1 for none). The tables list items
// without owning them.
class KReadData {
public:
    KReadData() = default;
    ~KReadData();
    KReadData(const KReadData&) = delete;
    KReadData& operator=(const KReadData&) = delete;

    void SetVersion(int version) { m_version = version; }
    int GetVersion() const { return m_version; }
    void SetNameSpace(KNameSpace* nameSpace) { m_nameSpace = nameSpace; }
    KNameSpace* GetNameSpace() const { return m_nameSpace; }

    // Null and an item already listed are ignored.
    void AddObject(KObject* object);
    void AddData(KDataObject* data);
    void AddSource(KSource* source);

    // Position in the table; -1 for null and for an item not listed.
    int FindObject(const KObject* object) const;
    int FindData(const KDataObject* data) const;
    int FindSource(const KSource* source) const;

    // Null for a position outside the table.
    KObject* GetAtObject(int index) const;
    KDataObject* GetAtData(int index) const;
    KSource* GetAtSource(int index) const;

    int GetObjectSize() const { return static_cast<int>(m_objects.size()); }
    int GetDataSize() const { return static_cast<int>(m_values.size()); }
    int GetSourceSize() const { return static_cast<int>(m_rules.size()); }

    // Valid positions only; later entries move down.
    void RemoveAtObject(int index);
    void RemoveAtData(int index);
    void RemoveAtSource(int index);

private:
    friend class KReadCopyData;  // keeps clone tables aligned, nulls included

    // A document's reader sets the version from its header before any record.
    int m_version = 1;
    KNameSpace* m_nameSpace = nullptr;
    std::vector<KObject*> m_objects;
    std::vector<KDataObject*> m_values;
    std::vector<KSource*> m_rules;
};
