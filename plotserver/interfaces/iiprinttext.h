#pragma once

#include <cstdint>
#include <string>

#include "platform/component/idispatch.h"
#include "plotserver/interfaces/iicomline.h"

// Dual interface of the plotting server's text class. Texts go in as UTF-8 (null is the
// empty text) and come out into a std::string.
class IIPrintText : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{8BE70049-9A88-4332-88EF-51A13B1FAD0D}");

    virtual HRESULT get_Text(std::string* pVal) = 0;
    virtual HRESULT put_Text(const char* value) = 0;
    // A new compound line with the text's strokes, owned by the caller.
    virtual HRESULT GetTextShape(IIComline** pline, int32_t hDC, double x, double y, double cx,
                                 double cy, double a) = 0;

protected:
    ~IIPrintText() = default;
};

inline constexpr KGuid IID_IIPrintText = IIPrintText::Iid;
