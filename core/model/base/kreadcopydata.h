#pragma once

#include "core/model/base/kownedtables.h"
#include "core/model/base/kreaddata.h"

// The copy context: the items to copy and their clones, position for position,
// so that a clone finds the clones of the items its original referred to.
// Every clone is made by the context's own factory.
//
// An item that yields no clone of its own keeps a null at its position in the
// clone tables: the finders then answer null for that item and the right clone
// for every other.
//
// The context owns the clones it made until TakeClones hands them out; those
// never taken are deleted with the context.
class KReadCopyData {
public:
    explicit KReadCopyData(KNameSpace* nameSpace);
    virtual ~KReadCopyData();
    KReadCopyData(const KReadCopyData&) = delete;
    KReadCopyData& operator=(const KReadCopyData&) = delete;

    // The factory every Clone of this copy asks; null makes no clones.
    KNameSpace* GetNameSpace() const { return m_nameSpace; }
    KReadData& GetReadData() { return m_readData; }
    KReadData& GetCloneData() { return m_cloneData; }

    KObject* FindCloneObject(const KObject* object) const;
    KDataObject* FindCloneData(const KDataObject* data) const;
    KSource* FindCloneSource(const KSource* source) const;

    // Clones objects, then values, then rules (which look up the clones of the
    // first two), then makes each cloned rule the source of its destinations.
    void CreateClone();

    // Hands the clones made so far to the caller, in table order without the
    // nulls. The clone data goes on listing them, so the finders still answer
    // while the caller keeps them.
    KOwnedTables TakeClones();

private:
    KNameSpace* m_nameSpace;
    KReadData m_readData;
    KReadData m_cloneData;
    KOwnedTables m_clones;  // what CreateClone made and nobody took yet
};
