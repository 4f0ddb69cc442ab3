#pragma once

#include <cstdint>
#include <string>

#include "platform/component/idispatch.h"
#include "plotserver/interfaces/iiprintfile.h"

// Dual interface of the plotting server's plot queue class. Texts go in as UTF-8 (null is the
// empty text) and come out into a std::string.
class IIPrintManage : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{69F0245B-C1EF-41DD-A7ED-8CA15DB1C1DF}");

    virtual HRESULT get_Name(std::string* pVal) = 0;
    virtual HRESULT put_Name(const char* value) = 0;
    virtual HRESULT get_Count(int32_t* pVal) = 0;
    virtual HRESULT put_Count(int32_t value) = 0;
    // Takes over the caller's reference.
    virtual HRESULT SetAt(int32_t index, IIPrintFile* pFile) = 0;
    // Lends the stored pointer: no reference is added.
    virtual HRESULT GetAt(int32_t index, IIPrintFile** ppFile) = 0;
    // Takes over the caller's reference.
    virtual HRESULT Add(IIPrintFile* pFile) = 0;
    virtual HRESULT RemoveAt(int32_t index) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT Play(int32_t index) = 0;
    virtual HRESULT Pause(int32_t index) = 0;
    virtual HRESULT Stop(int32_t index) = 0;
    virtual HRESULT get_Scale(double* pVal) = 0;
    virtual HRESULT put_Scale(double value) = 0;
    virtual HRESULT get_XOffset(int32_t* pVal) = 0;
    virtual HRESULT put_XOffset(int32_t value) = 0;
    virtual HRESULT get_YOffset(int32_t* pVal) = 0;
    virtual HRESULT put_YOffset(int32_t value) = 0;
    virtual HRESULT get_FontSize(int32_t* pVal) = 0;
    virtual HRESULT put_FontSize(int32_t value) = 0;
    virtual HRESULT EditPOLT() = 0;
    virtual HRESULT GetPage(int32_t* l, int32_t* w) = 0;
    virtual HRESULT GetPageNum(IIPrintFile* pFile, int32_t* numx, int32_t* numy) = 0;
    virtual HRESULT GetCurrPOLT(int32_t* v) = 0;
    virtual HRESULT PrintHP(int32_t hDC, int32_t index, int32_t lPageWidth, int32_t lPageHeight) = 0;
    virtual HRESULT GetHPPageNum(IIPrintFile* pFile, int32_t lPageWidth, int32_t lPageHeight,
                                 int32_t* pVal) = 0;
    virtual HRESULT get_FontFixed(int32_t* pVal) = 0;
    virtual HRESULT put_FontFixed(int32_t value) = 0;
    virtual HRESULT get_FontSizeMin(int32_t* pVal) = 0;
    virtual HRESULT put_FontSizeMin(int32_t value) = 0;

protected:
    ~IIPrintManage() = default;
};

inline constexpr KGuid IID_IIPrintManage = IIPrintManage::Iid;
