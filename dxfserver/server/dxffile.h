/*
 * Declares the object for a whole drawing file: a tag, six text attributes, an optional size
 * table, a list of pieces and a list of group names, all kept in one State. Text attributes are
 * stored through DxfValue::In and read back through DxfValue::Out. The size table and pieces are
 * held as DxfRef, so the file keeps one reference to each. Layout builds a DxfDrawing from the
 * object, and TakeLayout reads one back into a State.
 */
#pragma once

#include <string>
#include <vector>

#include "dxfserver/interfaces/idxffile.h"
#include "dxfserver/server/dxfobject.h"
#include "dxfserver/server/dxfvalue.h"

// Only declared here. Layout returns it by value, so its full definition must be visible wherever
// Layout is defined or called.
struct DxfDrawing;

// Reference counting, QueryInterface and IDispatch come from DxfObject, and constructing one adds
// to the module lock count until its last reference is released.
class DxfFile : public DxfObject<IDxfFile> {
public:
    HRESULT SetTag(int32_t tag) override { m_state.tag = tag; return S_OK; }
    HRESULT GetTag(int32_t* tag) override { return DxfValue::Out(tag, m_state.tag); }
    HRESULT SetProgramText(const char* text) override { return Set(m_state.program, text); }
    HRESULT GetProgramText(std::string* text) override { return DxfValue::Out(text, m_state.program); }
    HRESULT SetText1(const char* text) override { return Set(m_state.text1, text); }
    HRESULT GetText1(std::string* text) override { return DxfValue::Out(text, m_state.text1); }
    HRESULT SetText2(const char* text) override { return Set(m_state.text2, text); }
    HRESULT GetText2(std::string* text) override { return DxfValue::Out(text, m_state.text2); }
    HRESULT SetSampleSize(const char* name) override { return Set(m_state.sample, name); }
    HRESULT GetSampleSize(std::string* name) override { return DxfValue::Out(name, m_state.sample); }
    HRESULT SetStyleName(const char* name) override { return Set(m_state.style, name); }
    HRESULT GetStyleName(std::string* name) override { return DxfValue::Out(name, m_state.style); }
    HRESULT SetUnits(const char* units) override { return Set(m_state.units, units); }
    HRESULT GetUnits(std::string* units) override { return DxfValue::Out(units, m_state.units); }
    HRESULT SetSizeTable(IDxfSizeTable* table) override;
    HRESULT GetSizeTable(IDxfSizeTable** table) override;
    HRESULT GetPieceCount(int32_t* count) override;
    HRESULT AddPiece(IDxfPiece* piece) override;
    HRESULT GetPiece(int32_t index, IDxfPiece** piece) override;
    HRESULT GetGroupCount(int32_t* count) override;
    HRESULT AddGroupName(const char* name) override;
    HRESULT GetGroupName(int32_t index, std::string* name) override;
    HRESULT SetUnitScale(double factor) override;
    HRESULT Save(const char* path, int32_t reserved1, int32_t reserved2) override;
    HRESULT Load(const char* path) override;

    // The layouts, apart from the disk: what Save writes and Load reads.
    bool ToBytes(bool bdxf, std::string& bytes);
    bool FromBytes(const std::string& bytes);

private:
    // Being static, TakeLayout cannot touch m_state. It writes only into the State it is given,
    // which is why all per-file data sits in this one struct.
    struct State {
        int32_t tag = 0;
        std::string program;
        std::string text1;
        std::string text2;
        std::string sample;
        std::string style;
        std::string units;
        // Empty by default, so a new file has no size table until one is set.
        DxfRef<IDxfSizeTable> sizeTable;
        std::vector<DxfRef<IDxfPiece>> pieces;
        std::vector<std::string> groups;
    };

    // Shared by every text setter. It always returns S_OK, so how a null text is treated is left
    // to DxfValue::In.
    static HRESULT Set(std::string& field, const char* text) {
        field = DxfValue::In(text);
        return S_OK;
    }
    DxfDrawing Layout(bool bdxf);
    static bool TakeLayout(const DxfDrawing& drawing, State& state);

    State m_state;
};
