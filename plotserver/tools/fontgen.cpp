// Makes the plotter stroke font "HxrCCvec.lib" from an outline font: each
// GB2312 character (rows A1-A3, then B0-F7) is rendered into a glyph cell and
// traced into at most 32 strokes of the 16 x 16 grid (GlyphTracer); a glyph
// with fewer ends with the pair 0x20 0x20. Codes without a character stay
// empty.
// Usage: vzplot_fontgen <font file> <output file>
#include <QGuiApplication>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <iostream>
#include <string>

#include "platform/file/kfile.h"
#include "platform/text/kcodepage.h"
#include "plotserver/tools/glyphbitmap.h"
#include "plotserver/tools/glyphtracer.h"

namespace {

constexpr uint8_t kEndOfGlyph = 0x20;
constexpr int kRowsSymbols = 3;     // A1-A3
constexpr int kRowsIdeographs = 72;  // B0-F7
constexpr int kColumns = 94;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vzplot_fontgen <font file> <output file>\n";
        return 2;
    }
    QGuiApplication application(argc, argv);
    const std::optional<QFont> font = GlyphBitmap::LoadCellFont(QString::fromLocal8Bit(argv[1]));
    if (!font) {
        std::cerr << "cannot load font " << argv[1] << "\n";
        return 1;
    }
    const QRawFont raw = QRawFont::fromFont(*font);

    KFile file;
    for (int row = 0; row < kRowsSymbols + kRowsIdeographs; ++row) {
        const int lead = row < kRowsSymbols ? 0xA1 + row : 0xB0 + row - kRowsSymbols;
        for (int column = 0; column < kColumns; ++column) {
            const char gbk[2] = {static_cast<char>(lead), static_cast<char>(0xA1 + column)};
            std::string utf8;
            GlyphBitmap::Record record;
            record.fill(kEndOfGlyph);
            if (KCodePage::GbkToUtf8(std::string_view(gbk, 2), utf8)) {
                const QString text = QString::fromStdString(utf8);
                if (text.size() == 1 && raw.supportsCharacter(text.at(0))) {
                    record = GlyphTracer::Trace(GlyphBitmap::Character(*font, text));
                }
            }
            file.WriteBytes(record.data(), record.size());
        }
    }
    if (!file.SaveAs(argv[2])) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
