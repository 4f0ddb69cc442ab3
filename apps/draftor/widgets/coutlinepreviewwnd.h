#pragma once

#include <QWidget>

#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"

// A piece shown as two closed outlines (A the clean one, B the seam one) and
// a line (the grain), fitted into the window less 8 pixels a side. A click
// inside an outline flips its highlight. The window keeps copies, moved into
// window pixels at every paint.
class COutlinePreviewWnd : public QWidget {
public:
    static constexpr int kMargin = 8;

    explicit COutlinePreviewWnd(QWidget* parent = nullptr);

    // Copies both, closes each non-empty copy by repeating its first vertex
    // and clears both highlights; the owner repaints.
    void SetOutlines(KPolygon first, KPolygon second);
    void SetLine(KPolyline line);

    bool IsHighlighted(int outline) const { return outline == 0 ? m_highlightA : m_highlightB; }
    const KPolygon& GetOutline(int outline) const { return outline == 0 ? m_outlineA : m_outlineB; }
    const KPolyline& GetLine() const { return m_line; }
    // Moves the three into the client rectangle: scale, then centre.
    void Fit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // A window of 16 pixels or less has nothing left to fit into: it stays
    // white and takes no click.
    bool HasRoom() const;

    KPolygon m_outlineA;
    KPolygon m_outlineB;
    KPolyline m_line;
    bool m_highlightA = false;
    bool m_highlightB = false;
};
