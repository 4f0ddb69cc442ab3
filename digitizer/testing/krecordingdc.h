/*
 * A KDC that logs each line, polyline, point and cross as a Stroke, holding its coordinates and
 * the pen current at that moment. It then passes the call on to KDC, so the pixels still land on
 * its own surface. Tests pick out strokes of one kind with Of and look at the pixels through
 * Surface.
 */
#pragma once

// A drawing context over a small surface at scale 1 (world millimetres are
// pixels) that also records every line, polyline, point and cross with the
// pen it was drawn in.

#include <vector>

#include "core/draw/kdc.h"
#include "platform/surface/ksurface.h"

class KRecordingDC : public KDC {
public:
    struct Stroke {
        enum Kind { kLine, kPolyline, kPoint, kCross } kind;
        std::vector<double> x;
        std::vector<double> y;
        KPen pen;
        // Only the end cap is kept; points and crosses record 0.
        int cap2 = 0;
    };

    // The scale is set before Attach, the same order the fake view uses; a test that changes the
    // scale attaches again afterwards.
    explicit KRecordingDC(int width = 200, int height = 200) : m_surface(width, height) {
        SetScale(1.0);
        Attach(&m_surface);
        SetDrawMode(0);
    }

    void DrawLine(double x1, double y1, double x2, double y2, int cap1, int cap2) override {
        strokes.push_back({Stroke::kLine, {x1, x2}, {y1, y2}, GetCurrentPen(), cap2});
        KDC::DrawLine(x1, y1, x2, y2, cap1, cap2);
    }
    void DrawPolyline(const double* x, const double* y, int n, int cap1, int cap2) override {
        // Copies the n coordinates out of the caller's arrays, so the record outlives them.
        strokes.push_back({Stroke::kPolyline, {x, x + n}, {y, y + n}, GetCurrentPen(), cap2});
        KDC::DrawPolyline(x, y, n, cap1, cap2);
    }
    void DrawPoint(double x, double y, int unused) override {
        strokes.push_back({Stroke::kPoint, {x}, {y}, GetCurrentPen(), 0});
        KDC::DrawPoint(x, y, unused);
    }
    void DrawCross(double x, double y) override {
        strokes.push_back({Stroke::kCross, {x}, {y}, GetCurrentPen(), 0});
        KDC::DrawCross(x, y);
    }

    // Returns copies in drawing order, so the first and last entries are the earliest and latest
    // strokes of that kind.
    std::vector<Stroke> Of(Stroke::Kind kind) const {
        std::vector<Stroke> kept;
        for (const Stroke& stroke : strokes) {
            if (stroke.kind == kind) kept.push_back(stroke);
        }
        return kept;
    }

    KSurface& Surface() { return m_surface; }

    std::vector<Stroke> strokes;

private:
    KSurface m_surface;
};
