#pragma once

class KObject;
class KSource;
class KDataObject;
class KObjectProperty;

// The factory that turns a stored id back into a new instance of its class.
// The ids are file format. Other libraries extend it by deriving.
class KNameSpace {
public:
    virtual ~KNameSpace();
    virtual KObject* CreateObject(int id);
    virtual KSource* CreateSource(int id);
    virtual KDataObject* CreateData(int id);
    virtual KObjectProperty* CreateObjectProperty(int id);
    // Untyped hook for derived factories; null here.
    virtual void* Create(int id);
};
