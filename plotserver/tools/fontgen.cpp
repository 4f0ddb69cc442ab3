// Makes the plotter stroke font "HxrCCvec.lib" from an outline font: each
// GB2312 character (rows A1-A3, then B0-F7) is rendered large, thinned to its
// centre lines, traced into chains, simplified and snapped to the 16 x 16
// stroke grid. At most 32 strokes a glyph, longest first; a glyph with fewer
// ends with the pair 0x20 0x20. Codes without a character stay empty.
// Usage: vzplot_fontgen <font file> <output file>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/file/kfile.h"
#include "platform/text/kcodepage.h"

namespace {

constexpr int kCell = 64;           // rendering size in pixels
constexpr int kGrid = 16;           // stroke grid of the font file
constexpr size_t kRecordBytes = 64;
constexpr int kMostStrokes = 32;
constexpr uint8_t kEnd = 0x20;
constexpr int kRowsSymbols = 3;     // A1-A3
constexpr int kRowsIdeographs = 72;  // B0-F7
constexpr int kColumns = 94;
constexpr double kSimplifyPixels = 2.0;

using Bitmap = std::vector<uint8_t>;  // kCell * kCell, 1 = ink

struct Point {
    double x;
    double y;
};

Bitmap Render(const QFont& font, const QString& text) {
    QImage image(kCell, kCell, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, kCell, kCell), Qt::AlignCenter, text);
    painter.end();
    Bitmap bits(kCell * kCell, 0);
    for (int y = 0; y < kCell; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < kCell; ++x) bits[y * kCell + x] = line[x] < 128 ? 1 : 0;
    }
    return bits;
}

uint8_t At(const Bitmap& bits, int x, int y) {
    return x < 0 || y < 0 || x >= kCell || y >= kCell ? 0 : bits[y * kCell + x];
}

// Zhang-Suen thinning: peels the strokes down to one-pixel centre lines.
void Thin(Bitmap& bits) {
    bool changed = true;
    std::vector<int> remove;
    while (changed) {
        changed = false;
        for (int pass = 0; pass < 2; ++pass) {
            remove.clear();
            for (int y = 0; y < kCell; ++y) {
                for (int x = 0; x < kCell; ++x) {
                    if (!At(bits, x, y)) continue;
                    const int p[8] = {At(bits, x, y - 1), At(bits, x + 1, y - 1), At(bits, x + 1, y),
                                      At(bits, x + 1, y + 1), At(bits, x, y + 1), At(bits, x - 1, y + 1),
                                      At(bits, x - 1, y), At(bits, x - 1, y - 1)};
                    int neighbours = 0, transitions = 0;
                    for (int i = 0; i < 8; ++i) {
                        neighbours += p[i];
                        if (!p[i] && p[(i + 1) % 8]) ++transitions;
                    }
                    if (neighbours < 2 || neighbours > 6 || transitions != 1) continue;
                    if (pass == 0 && (p[0] * p[2] * p[4] || p[2] * p[4] * p[6])) continue;
                    if (pass == 1 && (p[0] * p[2] * p[6] || p[0] * p[4] * p[6])) continue;
                    remove.push_back(y * kCell + x);
                }
            }
            for (int index : remove) bits[index] = 0;
            changed = changed || !remove.empty();
        }
    }
}

int Degree(const Bitmap& bits, int x, int y) {
    int degree = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if ((dx || dy) && At(bits, x + dx, y + dy)) ++degree;
        }
    }
    return degree;
}

// Chains of skeleton pixels between end points and junctions, then the loops.
std::vector<std::vector<Point>> Trace(const Bitmap& bits) {
    std::vector<std::vector<Point>> chains;
    std::vector<uint8_t> used(bits.size(), 0);
    auto walk = [&](int x, int y) {
        std::vector<Point> chain{{double(x), double(y)}};
        used[y * kCell + x] = 1;
        for (;;) {
            bool moved = false;
            for (int dy = -1; dy <= 1 && !moved; ++dy) {
                for (int dx = -1; dx <= 1 && !moved; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((!dx && !dy) || !At(bits, nx, ny) || used[ny * kCell + nx]) continue;
                    x = nx;
                    y = ny;
                    used[y * kCell + x] = 1;
                    chain.push_back({double(x), double(y)});
                    moved = Degree(bits, x, y) == 2;
                    if (!moved) return chain;
                }
            }
            if (!moved) return chain;
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                if (!At(bits, x, y) || used[y * kCell + x]) continue;
                if (pass == 0 && Degree(bits, x, y) == 2) continue;
                auto chain = walk(x, y);
                if (chain.size() > 1) chains.push_back(std::move(chain));
            }
        }
    }
    return chains;
}

double DistanceToSegment(const Point& p, const Point& a, const Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

void Simplify(const std::vector<Point>& chain, size_t first, size_t last, std::vector<Point>& out) {
    double farthest = 0;
    size_t index = first;
    for (size_t i = first + 1; i < last; ++i) {
        const double d = DistanceToSegment(chain[i], chain[first], chain[last]);
        if (d > farthest) {
            farthest = d;
            index = i;
        }
    }
    if (farthest > kSimplifyPixels) {
        Simplify(chain, first, index, out);
        Simplify(chain, index, last, out);
    } else {
        out.push_back(chain[last]);
    }
}

uint8_t Snap(const Point& p) {
    const int column = std::clamp(int(std::lround(p.x * kGrid / kCell)), 0, kGrid - 1);
    const int row = std::clamp(int(std::lround(p.y * kGrid / kCell)), 0, kGrid - 1);
    return static_cast<uint8_t>(column << 4 | row);
}

std::array<uint8_t, kRecordBytes> MakeGlyph(const QFont& font, const QString& text) {
    std::array<uint8_t, kRecordBytes> record;
    record.fill(kEnd);
    Bitmap bits = Render(font, text);
    Thin(bits);
    std::vector<std::pair<uint8_t, uint8_t>> strokes;
    for (const auto& chain : Trace(bits)) {
        std::vector<Point> simple{chain.front()};
        Simplify(chain, 0, chain.size() - 1, simple);
        for (size_t i = 0; i + 1 < simple.size(); ++i) {
            uint8_t a = Snap(simple[i]), b = Snap(simple[i + 1]);
            if (a == b) continue;  // also keeps the end mark out of the strokes
            if (std::find_if(strokes.begin(), strokes.end(), [&](const auto& s) {
                    return (s.first == a && s.second == b) || (s.first == b && s.second == a);
                }) != strokes.end()) {
                continue;
            }
            strokes.emplace_back(a, b);
        }
    }
    auto length = [](const std::pair<uint8_t, uint8_t>& s) {
        return std::hypot((s.first >> 4) - (s.second >> 4), (s.first & 15) - (s.second & 15));
    };
    std::stable_sort(strokes.begin(), strokes.end(),
                     [&](const auto& a, const auto& b) { return length(a) > length(b); });
    if (strokes.size() > kMostStrokes) strokes.resize(kMostStrokes);
    for (size_t i = 0; i < strokes.size(); ++i) {
        record[2 * i] = strokes[i].first;
        record[2 * i + 1] = strokes[i].second;
    }
    return record;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vzplot_fontgen <font file> <output file>\n";
        return 2;
    }
    QGuiApplication application(argc, argv);
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    if (id < 0) {
        std::cerr << "cannot load font " << argv[1] << "\n";
        return 1;
    }
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(kCell - 4);
    font.setStyleStrategy(QFont::NoAntialias);
    const QRawFont raw = QRawFont::fromFont(font);

    KFile file;
    for (int row = 0; row < kRowsSymbols + kRowsIdeographs; ++row) {
        const int lead = row < kRowsSymbols ? 0xA1 + row : 0xB0 + row - kRowsSymbols;
        for (int column = 0; column < kColumns; ++column) {
            const char gbk[2] = {static_cast<char>(lead), static_cast<char>(0xA1 + column)};
            std::string utf8;
            std::array<uint8_t, kRecordBytes> record;
            record.fill(kEnd);
            if (KCodePage::GbkToUtf8(std::string_view(gbk, 2), utf8)) {
                const QString text = QString::fromStdString(utf8);
                if (text.size() == 1 && raw.supportsCharacter(text.at(0))) record = MakeGlyph(font, text);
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
