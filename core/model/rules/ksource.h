#pragma once

#include <string>
#include <vector>

#include "model/base/kruntimeclass.h"

class KDC;
class KFile;
class KObject;
class KReadData;
class KReadCopyData;

// Base of every construction rule: computes its destination objects from its
// source objects and values. Lists do not own what they point to.
class KSource {
public:
    KSource() = default;
    // Adds the object as destination and makes this rule its source.
    explicit KSource(KObject* dest);
    KSource(const KSource&) = delete;
    KSource& operator=(const KSource&) = delete;
    virtual ~KSource();

    virtual const KRuntimeClass* GetRuntimeClass() const;
    virtual long GetSourceID() const = 0;
    virtual int IsValidate() = 0;
    virtual int Create() = 0;
    virtual int CreateData() = 0;
    virtual void Draw(KDC* dc) = 0;
    virtual void DrawSelect(KDC* dc);
    virtual int Selected(int group);
    virtual int PropertyChanged(int group, int property, int choice);
    virtual KSource* Clone(KReadCopyData* copy) const;

    void SetSourceName(const std::string& name) { m_name = name; }
    const std::string& GetSourceName() const { return m_name; }

    int GetDestCount() const { return static_cast<int>(m_dests.size()); }
    KObject* GetAtDest(int index) const;
    void AddDest(KObject* dest) { m_dests.push_back(dest); }

private:
    std::string m_name;
    std::vector<KObject*> m_dests;
};
