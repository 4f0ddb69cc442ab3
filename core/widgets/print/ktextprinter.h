#pragma once

#include <QFont>

#include <memory>
#include <string>

class QPainter;
class QPrinter;
class QRect;

// Prints simple tables in printer pixels: texts in boxes, lines, rectangles
// and page breaks, every page with a footer ("-- 第 n 页 --", the last one
// "第 n 页"). Without an installed printer the pages go to a PDF file named by
// the setting kPdfFileSetting.
class KTextPrinter {
public:
    static constexpr const char* kPdfFileSetting = "Print/PdfFile";

    KTextPrinter();
    KTextPrinter(const KTextPrinter&) = delete;
    KTextPrinter& operator=(const KTextPrinter&) = delete;
    virtual ~KTextPrinter();

    void SetFont(int height, int weight, bool italic, bool underline, const std::string& face);
    // The print dialog through the dialog runner; false when it is cancelled.
    bool InitPrint();
    // The default printer (or the PDF file) without asking.
    bool InitDefault();
    // Starts the document and its first page; non-zero when both did.
    int StratPrint();
    void Nextpage();
    void EndPrint();

    // Without the offset.
    void PrintLine(int x1, int y1, int x2, int y2);
    // Moved by the offset.
    void PrintRect(int left, int top, int right, int bottom);
    // Centred in the rectangle moved by the offset, clipped to it.
    void PrintExtTextOut(const QRect& rect, const std::string& text);
    // At (100, 50), without the offset.
    void PrintHead(const std::string& text);
    // Non-zero when y falls past the pages finished so far.
    int IsNextPage(int x, int y) const;
    void GetRes(int& width, int& height) const;
    // Of the font selected at that moment: the printer's default outside
    // the printing operations.
    void GetCharSize(int& height, int& averageWidth) const;
    void SetPos(int x, int y);

    QPrinter* GetPrinter() const { return m_printer.get(); }
    int GetPageCount() const { return m_pageCount; }

    // The footer of a page and where it starts on a page of that width.
    static std::string FooterText(bool last, int page);
    static int FooterX(int pageWidth, const std::string& footer);
    static constexpr int kFooterAboveBottom = 70;

private:
    bool Init(bool askUser);
    void PrintFooter(bool last);

    int m_pageCount = 0;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;  // while a document is open
    QFont m_font;
    int m_x = 0;
    int m_y = 0;
};
