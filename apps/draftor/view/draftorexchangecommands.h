#pragma once

class DraftorDoc;
class DraftorView;

// The document's exchange commands: importing a digitizer file, and DXF
// export and import. Each needs a main window; the imports need a selected
// design frame, and change the document only when the import succeeded.
class DraftorExchangeCommands {
public:
    static constexpr unsigned kCmdImportDigitizer = 32920;
    static constexpr unsigned kCmdExportDxf = 32981;
    static constexpr unsigned kCmdImportDxf = 32982;

    static constexpr const char* kNoTargetFrame = "请选择倒入层!";
    static constexpr const char* kOpenCaption = "打开";
    static constexpr const char* kOpenFailed = "文件打开失败!";
    static constexpr const char* kDigitExtension = "DIG";
    static constexpr const char* kDigitFilter = "数字化仪文件(*.DIG)|*.DIG|所有文件(*.*)|*.*||";
    static constexpr const char* kDxfExtension = "DXF";
    static constexpr const char* kDxfSaveFilter = "DXF文件(*.DXF)|*.DXF||";
    static constexpr const char* kDxfCaption = "DXF倒入";
    static constexpr const char* kBdxfExtension = "BDXF";
    static constexpr const char* kBdxfOpenFilter = "DXF文件(*.BDXF)|*.BDXF|所有文件(*.*)|*.*||";

    DraftorExchangeCommands(DraftorDoc& document, DraftorView& view)
        : m_document(document), m_view(view) {}

    // 32920: a digitizer file chosen in the digitizer folder, imported into
    // the layer; true when its pieces were added.
    bool OnImportDigitizer();
    // 32981: the graded pieces written to a DXF file chosen by the user (a
    // ".bdxf" name writes BDXF); true when written. Needs a current frame
    // and the system size table.
    bool OnExportDxf();
    // 32982: a DXF or BDXF file chosen in the digitizer folder, its pieces
    // imported; true when they were added.
    bool OnImportDxf();

private:
    // Whether the layer's selected frame is a design frame; else the
    // message with the caption.
    bool CheckTargetFrame(const char* caption) const;
    // The document modified, nothing selected, the panes told and the pieces
    // arranged and drawn.
    void AfterImport();

    DraftorDoc& m_document;
    DraftorView& m_view;
};
