#pragma once

// The drawing the drawing-context benchmark draws, shared with the test that
// holds its pixels fixed: 1,000 wavy polylines of 1,000 segments each (like
// the curves of pattern pieces) across a 2000 x 1500 image at the context's
// default scale. A fixed seed makes every run draw the same.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <QImage>

namespace kdc_scene {

constexpr int kImageWidth = 2000;
constexpr int kImageHeight = 1500;
constexpr int kPolylines = 1000;
constexpr int kSegmentsPerPolyline = 1000;
// World size that fills the image at the context's default scale of 0.4.
constexpr double kWorldWidth = kImageWidth / 0.4;
constexpr double kWorldHeight = kImageHeight / 0.4;

struct Polyline {
    std::vector<double> x;
    std::vector<double> y;
};

inline const std::vector<Polyline>& Drawing() {
    static const std::vector<Polyline> drawing = [] {
        std::mt19937 random(20240607);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::vector<Polyline> lines(kPolylines);
        for (Polyline& line : lines) {
            double x = unit(random) * kWorldWidth;
            double y = unit(random) * kWorldHeight;
            double heading = unit(random) * 6.28318530716;
            for (int i = 0; i <= kSegmentsPerPolyline; ++i) {
                line.x.push_back(x);
                line.y.push_back(y);
                heading += (unit(random) - 0.5) * 0.3;
                x += 8 * std::cos(heading);
                y += 8 * std::sin(heading);
                // Turn back at the edges of the sheet.
                if (x < 0 || x > kWorldWidth || y < 0 || y > kWorldHeight) {
                    heading += 3.14159265358;
                }
            }
        }
        return lines;
    }();
    return drawing;
}

// FNV-1a over the image's rows (the visible bytes of each), to pin pixels.
inline std::uint64_t ImageHash(const QImage& image) {
    std::uint64_t hash = 14695981039346656037ull;
    const qsizetype rowBytes = static_cast<qsizetype>(image.width()) * image.depth() / 8;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (qsizetype i = 0; i < rowBytes; ++i) {
            hash = (hash ^ row[i]) * 1099511628211ull;
        }
    }
    return hash;
}

}  // namespace kdc_scene
