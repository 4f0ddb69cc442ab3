#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/draftor/output/koutputitem.h"
#include "apps/draftor/output/kprintmanageptr.h"

class KPattern;
class KPatternGroup;
class KSizeCol;

// The pieces laid out on a rectangle of fabric before they are plotted,
// written as a PLT file or printed: the selected pieces and sizes, one item
// per piece (every size stacked) or per piece and size, each turned so that
// its grain runs along the fabric. x runs along the layout length, y across
// the fabric width, millimetres.
//
// Items refer to live pieces of the document's top layer. CheckItems prunes,
// by identity and without reading them, items whose piece left the top layer
// or was hidden; the document runs it whenever the layer is replaced and the
// output runs it before reading any item.
class KOutputLayout {
public:
    static constexpr double kDefaultWidth = 1440.0;
    static constexpr double kDefaultLength = 5000.0;
    // Width then length, each an IEEE double, little-endian.
    static constexpr size_t kSettingSize = 16;

    // The defaults, the settings file, then the plot queue.
    KOutputLayout();
    ~KOutputLayout();
    KOutputLayout(const KOutputLayout&) = delete;
    KOutputLayout& operator=(const KOutputLayout&) = delete;

    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    double GetLength() const { return m_length; }
    void SetLength(double length) { m_length = length; }
    bool GetShowClean() const { return m_showClean != 0; }
    void SetShowClean(bool show) { m_showClean = show ? 1 : 0; }
    bool GetOverlay() const { return m_overlay != 0; }
    void SetOverlay(bool overlay) { m_overlay = overlay ? 1 : 0; }
    bool IsBuilt() const { return m_built != 0; }
    void SetBuilt(bool built) { m_built = built ? 1 : 0; }
    const std::vector<std::string>& GetSizeNames() const { return m_sizeNames; }
    const std::vector<std::string>& GetPatternNames() const { return m_patternNames; }

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    KOutputItem* GetAtItem(int i) const { return m_items[static_cast<size_t>(i)].get(); }
    bool IsEmpty() const { return m_items.empty(); }

    // "SysData/arrSetting.dat" beside the program.
    static std::filesystem::path SettingPath();
    // A missing or short file keeps the defaults of the fields it does not
    // hold whole; a field that is not a finite positive number is ignored.
    void LoadSetting();
    void LoadSetting(std::string_view bytes);
    // Writes both fields in one atomic step; false when that failed.
    bool SaveSetting() const;

    // Every size column of the current size group and every visible piece
    // of the top layer.
    void InitDefault();
    // Rebuilds the items from the selected pieces and sizes.
    void CreateItems();
    // Frees the items whose piece is no longer a visible piece of the top
    // layer; true when none was. Without a top layer the whole selection goes.
    bool CheckItems();
    // Every item a column at a time along the fabric, larger areas first.
    void AutoArrange();

    // Appends, for each piece name, the first visible piece of the top layer
    // that has it.
    void GetSelectPatterns(std::vector<KPattern*>& pieces) const;
    // Appends the top layer's groups holding a selected piece, in group order.
    void GetSelectGroups(std::vector<KPatternGroup*>& groups) const;
    // Appends, for each size name, the first column of the current group
    // that has it.
    void GetSelectSizeCols(std::vector<KSizeCol*>& cols) const;
    void SetSizeNames(const std::vector<KSizeCol*>& cols);
    void SetPatternNames(const std::vector<KPattern*>& pieces);

    // The plot queue; no output operation does anything while it is not
    // valid (the plotting server is missing). Made at the first call, as
    // the server's module is only needed by the output commands.
    KPrintManagePtr& GetPrintManage();
    // Each builds the print file after pruning the items (CheckItems); text
    // sizes come from the queue. hdc is the device-context handle the text
    // shapes and printer pages are drawn for.
    // Adds the file to the queue and plays it; the job stays queued.
    void Plot(long hdc);
    // False when no file was written.
    bool WritePLT(long hdc, const std::string& path);
    // Printer pages of the given size in mm; 0 without a queue or a file.
    int GetPrintPageCount(long hdc, long pageWidth, long pageHeight);
    // Draws the pages through the queue on the printer handle.
    void PrintPage(long hdc, long pageWidth, long pageHeight);
    // The plotting server's plotter setup.
    void EditPOLT();

    // The size names shown by an item: its own, or every selected one for an
    // overlay item.
    bool ShowsSize(const KOutputItem& item, const std::string& sizeName) const;

private:
    // A new print file of the layout with the queue's text sizes, or null.
    IIPrintFile* MakePrintFile(long hdc);

    KPrintManagePtr m_printManage;
    bool m_printManageMade = false;
    double m_width = kDefaultWidth;
    double m_length = kDefaultLength;
    int m_showClean = 1;
    std::vector<std::string> m_sizeNames;
    std::vector<std::string> m_patternNames;
    int m_overlay = 1;
    std::vector<std::unique_ptr<KOutputItem>> m_items;
    int m_built = 0;
};
