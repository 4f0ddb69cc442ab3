#pragma once

// Where an imported piece goes: its box's corner to the origin, turned about
// the box's centre so that its grain runs along x, a quarter turn more when
// drafting is not horizontal, then moved to where a new view starts. The ten
// numbers are kept so that grading offsets can be carried through the same
// placement.
class KImportPlacement {
public:
    static constexpr double kQuarterTurn = -1.57079632679;
    static constexpr double kPlaceX = 8700;
    static constexpr double kPlaceY = 7200;

    // From the piece's box and grain angle (radians, 0 without a grain line).
    KImportPlacement(double left, double top, double right, double bottom, double grainAngle,
                     bool horizontal);

    // Moves and turns anything with Move(dx, dy) and Rotate(cx, cy, angle).
    template <class Piece>
    void Apply(Piece* piece) const {
        piece->Move(m_firstX, m_firstY);
        piece->Rotate(m_centreX, m_centreY, m_grainTurn);
        if (m_quarterTurn != 0) {
            piece->Rotate(m_quarterX, m_quarterY, m_quarterTurn);
        }
        piece->Move(m_lastX, m_lastY);
    }

    // A point placed, and back.
    void Place(double& x, double& y) const;
    void Unplace(double& x, double& y) const;
    // The offset (dx, dy) at (x, y) of the unplaced piece as it is once
    // placed at the placed point (x, y).
    void TurnOffset(double& dx, double& dy, double x, double y) const;

    double GetGrainTurn() const { return m_grainTurn; }
    double GetQuarterTurn() const { return m_quarterTurn; }

private:
    double m_firstX, m_firstY;
    double m_centreX, m_centreY;
    double m_grainTurn;
    double m_quarterX, m_quarterY;
    double m_quarterTurn;
    double m_lastX, m_lastY;
};
