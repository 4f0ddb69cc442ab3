/*
 * Applies the import placement to single points and undoes it, in the same order Apply uses on
 * whole pieces, so grading offsets can be turned along with the piece.
 */
#include "apps/draftor/import/kimportplacement.h"

#include "core/model/geometry/kmath.h"

// Centres are taken after the first move, so they equal half the box's width and height: a box
// from x 100 to 300 gives m_centreX 100.
KImportPlacement::KImportPlacement(double left, double top, double right, double bottom,
                                   double grainAngle, bool horizontal)
    : m_firstX(-left),
      m_firstY(-top),
      m_centreX((left + right) * 0.5 - left),
      m_centreY((top + bottom) * 0.5 - top),
      m_grainTurn(-grainAngle),
      m_quarterX(m_centreX),
      m_quarterY(m_centreY),
      m_quarterTurn(horizontal ? 0.0 : kQuarterTurn),
      m_lastX(kPlaceX),
      m_lastY(kPlaceY) {}

void KImportPlacement::Place(double& x, double& y) const {
    x += m_firstX;
    y += m_firstY;
    KMath::Rotate(x, y, x, y, m_centreX, m_centreY, m_grainTurn);
    KMath::Rotate(x, y, x, y, m_quarterX, m_quarterY, m_quarterTurn);
    x += m_lastX;
    y += m_lastY;
}

// Undoes Place step by step in reverse order, with each turn negated.
void KImportPlacement::Unplace(double& x, double& y) const {
    x -= m_lastX;
    y -= m_lastY;
    KMath::Rotate(x, y, x, y, m_quarterX, m_quarterY, -m_quarterTurn);
    KMath::Rotate(x, y, x, y, m_centreX, m_centreY, -m_grainTurn);
    x -= m_firstX;
    y -= m_firstY;
}

void KImportPlacement::TurnOffset(double& dx, double& dy, double x, double y) const {
    double px = x;
    double py = y;
    Unplace(px, py);
    px += dx;
    py += dy;
    Place(px, py);
    dx = px - x;
    dy = py - y;
}
