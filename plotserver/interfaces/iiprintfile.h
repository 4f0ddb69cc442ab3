#pragma once

#include <cstdint>
#include <string>

#include "platform/component/idispatch.h"

// Dual interface of the plotting server's plot file class (one plot job). Texts go in as UTF-8 (null is the
// empty text) and come out into a std::string.
class IIPrintFile : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{3115BCB1-B139-4135-A454-4B8DD1B29DA0}");

    virtual HRESULT get_Name(std::string* pVal) = 0;
    virtual HRESULT put_Name(const char* value) = 0;
    virtual HRESULT get_Count(int32_t* pVal) = 0;
    virtual HRESULT put_Count(int32_t value) = 0;
    // Takes over the caller's reference.
    virtual HRESULT SetAt(int32_t index, IUnknown* pUnknown) = 0;
    // Lends the stored pointer: no reference is added.
    virtual HRESULT GetAt(int32_t index, IUnknown** ppUnknown) = 0;
    // Takes over the caller's reference.
    virtual HRESULT Add(IUnknown* pUnknown) = 0;
    virtual HRESULT RemoveAt(int32_t index) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT Play() = 0;
    virtual HRESULT Pause() = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT get_PrintManage(IUnknown** pVal) = 0;
    virtual HRESULT put_PrintManage(IUnknown* value) = 0;
    virtual HRESULT get_PlayUser(std::string* pVal) = 0;
    virtual HRESULT put_PlayUser(const char* value) = 0;
    virtual HRESULT get_PlayDate(std::string* pVal) = 0;
    virtual HRESULT put_PlayDate(const char* value) = 0;
    virtual HRESULT get_PlayState(int32_t* pVal) = 0;
    virtual HRESULT put_PlayState(int32_t value) = 0;
    virtual HRESULT get_Scale(double* pVal) = 0;
    virtual HRESULT put_Scale(double value) = 0;
    virtual HRESULT get_XOffset(int32_t* pVal) = 0;
    virtual HRESULT put_XOffset(int32_t value) = 0;
    virtual HRESULT get_YOffset(int32_t* pVal) = 0;
    virtual HRESULT put_YOffset(int32_t value) = 0;
    virtual HRESULT get_FontSize(int32_t* pVal) = 0;
    virtual HRESULT put_FontSize(int32_t value) = 0;
    virtual HRESULT MirrorUToD() = 0;
    virtual HRESULT MirrorLToR() = 0;
    // The file members answer 0 for success and 1 for failure; an empty path
    // asks the installed file chooser.
    virtual HRESULT ReadOUTFile(const char* lpszFileName) = 0;
    virtual HRESULT WriteOUTFile(const char* lpszFileName) = 0;
    virtual HRESULT ReadPLTFile(const char* lpszFileName) = 0;
    virtual HRESULT WritePLTFile(const char* lpszFileName) = 0;
    virtual HRESULT GetRect(double* l, double* t, double* r, double* b) = 0;
    virtual HRESULT Move(double dx, double dy) = 0;
    virtual HRESULT Rotate(double v) = 0;
    virtual HRESULT ResizeData() = 0;
    virtual HRESULT EmptyData() = 0;
    virtual HRESULT PrintHP(int32_t hDC, int32_t lPageWidth, int32_t lPageHeight) = 0;
    virtual HRESULT GetHPPageNum(int32_t lPageWidth, int32_t lPageHeight, int32_t* pVal) = 0;
    // A copy owned by the caller; texts are not copied.
    virtual HRESULT Clone(IIPrintFile** pFile) = 0;

protected:
    ~IIPrintFile() = default;
};

inline constexpr KGuid IID_IIPrintFile = IIPrintFile::Iid;
