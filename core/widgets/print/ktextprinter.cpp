/*
 * Wraps a QPrinter and a QPainter for one call order: InitPrint or InitDefault creates the
 * printer, StratPrint opens the painter on it, then the drawing calls and Nextpage follow, and
 * EndPrint writes the last footer and closes. While no painter is active, every drawing call does
 * nothing. m_pageCount counts the finished pages and numbers the footers. SetPos sets the offset
 * that rectangles, boxed texts and IsNextPage use. The text calls switch to the font from SetFont
 * and put back the painter's own font afterwards.
 */
#include "core/widgets/print/ktextprinter.h"

#include <QAbstractPrintDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>

#include <charconv>

#include "platform/text/kcodepage.h"
#include "platform/widgets/kapplicationtitle.h"
#include "platform/widgets/kdialogowner.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
// The setting wins when present; otherwise the file is the application title plus .pdf in the
// user's Documents folder.
QString PdfFileName() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString fallback = folder + QLatin1Char('/') + KApplicationTitle::Get() +
                             QStringLiteral(".pdf");
    return QSettings().value(QString::fromLatin1(KTextPrinter::kPdfFileSetting), fallback).toString();
}

std::string PageNumber(int page) {
    char buffer[16];
    // Sixteen characters hold any 32-bit int with its sign, and result.ptr marks the end of the
    // digits written.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, page);
    return std::string(buffer, result.ptr);
}
}  // namespace

KTextPrinter::KTextPrinter() = default;

KTextPrinter::~KTextPrinter() {
    if (m_painter && m_painter->isActive()) {
        m_painter->end();
    }
}

void KTextPrinter::SetFont(int height, int weight, bool italic, bool underline, const std::string& face) {
    QFont font;
    font.setFamilies({QString::fromStdString(face)});
    // The absolute height becomes the pixel size, with a floor of 1: -20 gives 20 and 0 gives 1.
    font.setPixelSize(std::max(1, std::abs(height)));
    // A weight of 0 or less keeps QFont's default; any other weight is clamped into Qt's 1..1000
    // range.
    if (weight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    }
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(false);
    m_font = font;
}

bool KTextPrinter::InitPrint() {
    return Init(true);
}

bool KTextPrinter::InitDefault() {
    return Init(false);
}

bool KTextPrinter::Init(bool askUser) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The printer list is read once, before the dialog, and decides both PDF set-ups below.
    const bool noPrinter = QPrinterInfo::availablePrinters().isEmpty();
    if (noPrinter) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(PdfFileName());
    }
    if (askUser) {
        QPrintDialog dialog(printer.get(), KDialogOwner::Get());
        // Hides the dialog's print-to-file choice.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        if (KDialogRunner::Exec(dialog) != QDialog::Accepted) {
            return false;
        }
    }
    if (noPrinter) {  // the dialog may have chosen its own file
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(PdfFileName());
    }
    printer->setDocName(KApplicationTitle::Get());
    // Only a successful set-up replaces the stored printer; a cancelled dialog keeps any earlier
    // one.
    m_printer = std::move(printer);
    return true;
}

int KTextPrinter::StratPrint() {
    if (!m_printer) {
        return 0;
    }
    // Each call builds a new painter in place of the previous one.
    m_painter = std::make_unique<QPainter>();
    return m_painter->begin(m_printer.get()) ? 1 : 0;
}

std::string KTextPrinter::FooterText(bool last, int page) {
    return last ? "第 " + PageNumber(page) + " 页" : "-- 第 " + PageNumber(page) + " 页 --";
}

int KTextPrinter::FooterX(int pageWidth, const std::string& footer) {
    // Allows 40 printer pixels per GBK byte from the right edge. "-- 第 1 页 --" is 13 bytes, so on
    // a page 4960 wide it starts at 4440.
    return pageWidth - 40 * KCodePage::GbkLength(footer);
}

void KTextPrinter::PrintFooter(bool last) {
    if (!m_painter || !m_painter->isActive()) {
        return;
    }
    int width = 0;
    int height = 0;
    GetRes(width, height);
    // The finished pages are counted, so the page being printed is number m_pageCount + 1.
    const std::string footer = FooterText(last, m_pageCount + 1);
    const QFont before = m_painter->font();
    m_painter->setFont(m_font);
    // Drawn kFooterAboveBottom above the page bottom, and without the SetPos offset.
    m_painter->drawText(QRect(FooterX(width, footer), height - kFooterAboveBottom, width, height),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(footer));
    m_painter->setFont(before);
}

void KTextPrinter::Nextpage() {
    if (!m_painter || !m_painter->isActive()) {
        return;
    }
    // The footer is drawn before the page break and the count rises after it, so the footer
    // carries the number of the page it ends.
    PrintFooter(false);
    m_printer->newPage();
    ++m_pageCount;
}

void KTextPrinter::EndPrint() {
    if (!m_painter || !m_painter->isActive()) {
        return;
    }
    PrintFooter(true);
    m_painter->end();
}

void KTextPrinter::PrintLine(int x1, int y1, int x2, int y2) {
    if (m_painter && m_painter->isActive()) {
        m_painter->drawLine(x1, y1, x2, y2);
    }
}

void KTextPrinter::PrintRect(int left, int top, int right, int bottom) {
    if (!m_painter || !m_painter->isActive()) {
        return;
    }
    // Five points, the last repeating the first, so that the polyline closes the outline.
    const QPoint corners[] = {{left + m_x, top + m_y}, {right + m_x, top + m_y},
                              {right + m_x, bottom + m_y}, {left + m_x, bottom + m_y},
                              {left + m_x, top + m_y}};
    m_painter->drawPolyline(corners, 5);
}

void KTextPrinter::PrintExtTextOut(const QRect& rect, const std::string& text) {
    if (!m_painter || !m_painter->isActive()) {
        return;
    }
    const QRect moved = rect.translated(m_x, m_y);
    const QFont before = m_painter->font();
    m_painter->setFont(m_font);
    int height = 0;
    int average = 0;
    // Runs after setFont so that it measures m_font rather than the painter's previous font.
    GetCharSize(height, average);
    // Centres one line vertically: a rectangle at top 100 and 60 high, with a font 40 high, puts
    // the text's top at 130-20 = 110.
    const int top = (moved.top() + moved.top() + moved.height()) / 2 - height / 2;
    // save and restore keep the clip from limiting later drawing.
    m_painter->save();
    m_painter->setClipRect(moved);
    m_painter->drawText(QRect(moved.left(), top, moved.width(), height),
                        Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(text));
    m_painter->restore();
    m_painter->setFont(before);
}

void KTextPrinter::PrintHead(const std::string& text) {
    if (!m_painter || !m_painter->isActive()) {
        return;
    }
    const QFont before = m_painter->font();
    m_painter->setFont(m_font);
    // The baseline sits one ascent below 50, so the top of the text lands at y 50.
    m_painter->drawText(QPoint(100, 50 + QFontMetrics(m_font, m_printer.get()).ascent()),
                        QString::fromStdString(text));
    m_painter->setFont(before);
}

int KTextPrinter::IsNextPage(int, int y) const {
    int width = 0;
    int height = 0;
    GetRes(width, height);
    // The usable height leaves out the offset and the footer band. With height 7016 and m_y 200 it
    // is 6746, so y 7000 with no pages finished gives 1.
    const int page = height - m_y - kFooterAboveBottom;
    return page > 0 && y / page > m_pageCount ? 1 : 0;
}

void KTextPrinter::GetRes(int& width, int& height) const {
    width = m_printer ? m_printer->width() : 0;
    height = m_printer ? m_printer->height() : 0;
}

void KTextPrinter::GetCharSize(int& height, int& averageWidth) const {
    // Uses the active painter's font, or a default QFont otherwise, measured at the printer's
    // resolution when a printer exists.
    const QFont font = m_painter && m_painter->isActive() ? m_painter->font() : QFont();
    const QFontMetrics metrics = m_printer ? QFontMetrics(font, m_printer.get()) : QFontMetrics(font);
    height = metrics.height();
    averageWidth = metrics.averageCharWidth();
}

void KTextPrinter::SetPos(int x, int y) {
    m_x = x;
    m_y = y;
}
