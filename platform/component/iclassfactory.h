#pragma once

#include "platform/component/iunknown.h"

// Makes the objects of one class; a server hands one out per class.
class IClassFactory : public IUnknown {
public:
    static constexpr KGuid Iid = KGuid::Parse("{00000001-0000-0000-C000-000000000046}");

    virtual HRESULT CreateInstance(IUnknown* outer, const KGuid& iid, void** object) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

inline constexpr KGuid IID_IClassFactory = IClassFactory::Iid;
