#pragma once

#include "core/model/base/kreaddata.h"

// The copy context: the items to copy and their clones, position for position,
// so that a clone finds the clones of the items its original referred to.
//
// An item that yields no clone of its own keeps a null at its position in the
// clone tables: the finders then answer null for that item and the right clone
// for every other. Whoever takes the clones out skips the nulls.
class KReadCopyData {
public:
    explicit KReadCopyData(KNameSpace* nameSpace);
    virtual ~KReadCopyData();

    KReadData& GetReadData() { return m_readData; }
    KReadData& GetCloneData() { return m_cloneData; }

    KObject* FindCloneObject(const KObject* object) const;
    KDataObject* FindCloneData(const KDataObject* data) const;
    KSource* FindCloneSource(const KSource* source) const;

    // Clones objects, then values, then rules (which look up the clones of the
    // first two), then makes each cloned rule the source of its destinations.
    void CreateClone();

private:
    KNameSpace* m_nameSpace;
    KReadData m_readData;
    KReadData m_cloneData;
};
