#pragma once

#include "platform/component/iunknown.h"

// Tells a client whether an interface of the object reports error details.
class ISupportErrorInfo : public IUnknown {
public:
    static constexpr KGuid Iid = KGuid::Parse("{DF0B3D60-548F-101B-8E65-08002B2BC5B1}");

    virtual HRESULT InterfaceSupportsErrorInfo(const KGuid& iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};

inline constexpr KGuid IID_ISupportErrorInfo = ISupportErrorInfo::Iid;
