#pragma once

#include <cstdint>
#include <string>

#include "dxfserver/interfaces/idxfpiece.h"
#include "dxfserver/interfaces/idxfsizetable.h"
#include "platform/component/idispatch.h"

// A DXF or BDXF file: header texts, pieces, group names and size table.
// Save writes BDXF when the path ends in ".bdxf" (any case), DXF otherwise;
// Load reads either. Both answer a negative value on failure; a failed Load
// leaves the file empty.
class IDxfFile : public IDispatch {
public:
    static constexpr KGuid Iid = KGuid::Parse("{D73F9655-EE5E-4CCC-8BBB-A89AC06E8C21}");

    virtual HRESULT SetTag(int32_t tag) = 0;
    virtual HRESULT GetTag(int32_t* tag) = 0;
    virtual HRESULT SetProgramText(const char* text) = 0;
    virtual HRESULT GetProgramText(std::string* text) = 0;
    virtual HRESULT SetText1(const char* text) = 0;
    virtual HRESULT GetText1(std::string* text) = 0;
    virtual HRESULT SetText2(const char* text) = 0;
    virtual HRESULT GetText2(std::string* text) = 0;
    virtual HRESULT SetSampleSize(const char* name) = 0;
    virtual HRESULT GetSampleSize(std::string* name) = 0;
    virtual HRESULT SetStyleName(const char* name) = 0;
    virtual HRESULT GetStyleName(std::string* name) = 0;
    // "METRIC" or "ENGLISH".
    virtual HRESULT SetUnits(const char* units) = 0;
    virtual HRESULT GetUnits(std::string* units) = 0;
    virtual HRESULT SetSizeTable(IDxfSizeTable* table) = 0;
    virtual HRESULT GetSizeTable(IDxfSizeTable** table) = 0;
    virtual HRESULT GetPieceCount(int32_t* count) = 0;
    virtual HRESULT AddPiece(IDxfPiece* piece) = 0;
    virtual HRESULT GetPiece(int32_t index, IDxfPiece** piece) = 0;
    virtual HRESULT GetGroupCount(int32_t* count) = 0;
    virtual HRESULT AddGroupName(const char* name) = 0;
    virtual HRESULT GetGroupName(int32_t index, std::string* name) = 0;
    // Multiplies every coordinate of the pieces and every rule offset.
    virtual HRESULT SetUnitScale(double factor) = 0;
    virtual HRESULT Save(const char* path, int32_t reserved1, int32_t reserved2) = 0;
    virtual HRESULT Load(const char* path) = 0;

protected:
    ~IDxfFile() = default;
};
