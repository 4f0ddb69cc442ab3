/*
 * Renders glyph cells into 64 by 64 greyscale images with QPainter and turns them into
 * one-byte-a-pixel bitmaps. Character draws text from the outline font, Strokes draws the stroke
 * pairs of a record, and both pass the image through FromImage's threshold. Pieces and InkNear
 * then compare two such bitmaps: how many separate blots each has, and how much of one's ink lies
 * close to the other's.
 */
#include "plotserver/tools/glyphbitmap.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr uint8_t kEndOfGlyph = 0x20;
// A pixel darker than mid-grey is ink; 128 and above is paper.
constexpr int kInkBelow = 128;  // grey level under which a pixel is ink

QImage BlankCell() {
    QImage image(GlyphBitmap::kCell, GlyphBitmap::kCell, QImage::Format_Grayscale8);
    // White paper, so only what the painter draws can become ink.
    image.fill(255);
    return image;
}

// Pixel centres: grid point c at pixel c * kGridStep.
QPointF GridPoint(uint8_t point) {
    // The high nibble is x and the low nibble y, so point 0x3A lands at (3 * 4 + 0.5, 10 * 4 +
    // 0.5) = (12.5, 40.5); the half pixel aims at the pixel's centre.
    return QPointF((point >> 4) * GlyphBitmap::kGridStep + 0.5, (point & 15) * GlyphBitmap::kGridStep + 0.5);
}

}  // namespace

std::optional<QFont> GlyphBitmap::LoadCellFont(const QString& fontFile) {
    const int id = QFontDatabase::addApplicationFont(fontFile);
    if (id < 0) return std::nullopt;
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(kTextPixels);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

GlyphBitmap GlyphBitmap::Character(const QFont& font, const QString& text) {
    QImage image = BlankCell();
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, kCell, kCell), Qt::AlignCenter, text);
    painter.end();
    return FromImage(image);
}

GlyphBitmap GlyphBitmap::Strokes(const Record& record, double penPixels) {
    QImage image = BlankCell();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, penPixels, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Pairs are read in order and drawing stops at the first pair that is 0x20 on both sides; a
    // pair with 0x20 on one side only is still drawn.
    for (size_t i = 0; i + 1 < record.size(); i += 2) {
        if (record[i] == kEndOfGlyph && record[i + 1] == kEndOfGlyph) break;
        // A line without length draws nothing, where a plotter's pen dots.
        if (record[i] == record[i + 1]) {
            painter.drawPoint(GridPoint(record[i]));
        } else {
            painter.drawLine(GridPoint(record[i]), GridPoint(record[i + 1]));
        }
    }
    painter.end();
    return FromImage(image);
}

GlyphBitmap GlyphBitmap::FromImage(const QImage& image) {
    GlyphBitmap bitmap;
    for (int y = 0; y < kCell; ++y) {
        const uchar* line = image.constScanLine(y);
        // Each pixel is stored as 0 or 1, which InkCount relies on when it counts ones.
        for (int x = 0; x < kCell; ++x) bitmap.m_bits[static_cast<size_t>(y * kCell + x)] = line[x] < kInkBelow;
    }
    return bitmap;
}

int GlyphBitmap::InkCount() const { return static_cast<int>(std::count(m_bits.begin(), m_bits.end(), 1)); }

// bits must hold width * height bytes; pieces are numbered in scan order from the top-left pixel.
int GlyphBitmap::Pieces(const std::vector<uint8_t>& bits, int width, int height, std::vector<int>* labels) {
    std::vector<int> own;
    std::vector<int>& piece = labels ? *labels : own;
    piece.assign(bits.size(), -1);
    std::vector<int> stack;
    int pieces = 0;
    for (int start = 0; start < width * height; ++start) {
        // Only unlabelled ink starts a new piece.
        if (!bits[static_cast<size_t>(start)] || piece[static_cast<size_t>(start)] >= 0) continue;
        // A pixel is labelled when pushed, so the stack never holds it twice.
        piece[static_cast<size_t>(start)] = pieces;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = at % width + dx, y = at / width + dy;
                    if (x < 0 || y < 0 || x >= width || y >= height) continue;
                    const auto next = static_cast<size_t>(y * width + x);
                    if (!bits[next] || piece[next] >= 0) continue;
                    piece[next] = pieces;
                    stack.push_back(y * width + x);
                }
            }
        }
        ++pieces;
    }
    return pieces;
}

// For each ink pixel a disc of the radius is searched until other's ink is found; with radius 4,
// offset (4, 0) counts but (3, 3) does not, since 18 > 16. At() reads outside the cell as paper.
double GlyphBitmap::InkNear(const GlyphBitmap& other, int radius) const {
    int ink = 0, near = 0;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            if (!At(x, y)) continue;
            ++ink;
            bool found = false;
            for (int dy = -radius; dy <= radius && !found; ++dy) {
                for (int dx = -radius; dx <= radius && !found; ++dx) {
                    found = dx * dx + dy * dy <= radius * radius && other.At(x + dx, y + dy);
                }
            }
            if (found) ++near;
        }
    }
    return ink ? double(near) / ink : 0;
}
