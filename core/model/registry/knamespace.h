#pragma once

#include <memory>

class KObject;
class KSource;
class KDataObject;
class KObjectProperty;

// The factory that turns a stored id back into a new instance of its class.
// The ids are file format. Other libraries extend it by deriving.
class KNameSpace {
public:
    virtual ~KNameSpace();
    // Each answers a new instance, owned by the caller, or null for an id
    // this factory does not know.
    virtual std::unique_ptr<KObject> CreateObject(int id);
    virtual std::unique_ptr<KSource> CreateSource(int id);
    virtual std::unique_ptr<KDataObject> CreateData(int id);
    virtual std::unique_ptr<KObjectProperty> CreateObjectProperty(int id);
    // Untyped hook for derived factories; null here.
    virtual void* Create(int id);
};
