#pragma once

#include <vector>

#include "apps/draftor/view/kgradeoutline.h"

class KLayer;
class KMarkEnding;
class KVertexList;
class KViewCore;

// Grades every visible piece with a coarse outline step by step and shows
// each step's outlines of all sizes on the view at once: a collector that
// draws straight onto the view's image (no window of its own). When a piece
// has run through its steps it is re-evaluated and its seam outlines are
// rebuilt.
class KGradeAllWnd {
public:
    static constexpr const char* kLockedQuestion =
        "部分裁片放码结果已被锁定,如果放码修改将被丢失,是否放码?";
    static constexpr const char* kLockedTitle = "锁定";
    static constexpr const char* kBasePointMessage = "请选择放码基准点?";
    static constexpr const char* kBasePointTitle = "基准点";

    // The view is not owned and outlives the collector.
    explicit KGradeAllWnd(KViewCore& view);

    // The whole run over the layer's pieces.
    void Run(KLayer& layer);

    const std::vector<KGradeOutline>& Outlines() const { return m_outlines; }
    double Scale() const { return m_scale; }

private:
    void Collect(KMarkEnding& size);
    void AddClosed(const KVertexList& outline);
    // One polyline per consecutive pair of points.
    void AddPairs(const KVertexList& line);
    void AddWhole(const KVertexList& line);
    // Moves everything so that the box starts at (0, 0); the box's size.
    void Normalise(double& width, double& height);
    void Fit(double width, double height);
    void Draw();

    KViewCore& m_view;
    std::vector<KGradeOutline> m_outlines;
    int m_originX = 0;
    int m_originY = 0;
    double m_scale = 1.0;
};
