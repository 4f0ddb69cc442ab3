#pragma once

#include <string>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"

class KOutputLayout;
class KPattern;

// One piece placed on the output layout: a live piece of the top layer (not
// owned), the size it shows (empty for every selected size stacked) and its
// placement, a turn about the outline's box centre followed by a move. World
// millimetres, angles in radians in the sense of KMath::Rotate.
class KOutputItem {
public:
    // A quarter turn until the layout's build sets the grain angle.
    static constexpr double kInitialAngle = 1.5707963267948966;

    KOutputItem(KOutputLayout* owner, KPattern* pattern);

    KOutputLayout* GetOwner() const { return m_owner; }
    KPattern* GetPattern() const { return m_pattern; }
    void SetLayerName(const std::string& name) { m_layerName = name; }
    const std::string& GetLayerName() const { return m_layerName; }
    void SetGroupName(const std::string& name) { m_groupName = name; }
    const std::string& GetGroupName() const { return m_groupName; }
    void SetSizeName(const std::string& name) { m_sizeName = name; }
    const std::string& GetSizeName() const { return m_sizeName; }
    KPoint& GetPosition() { return m_position; }
    const KPoint& GetPosition() const { return m_position; }
    void SetAngle(double radians) { m_angle = radians; }
    double GetAngle() const { return m_angle; }

    // A copy of the outline the item stands for: the clean outline of a piece
    // without a coarse one; else the coarse outline of the last graded size,
    // or of the last graded size of the item's size name (empty when none).
    KPolygon GetOutline() const;
    // The middle of the unturned outline's box.
    void GetCenter(double& x, double& y) const;
    // The box of the placed outline; all 0 for an empty outline.
    void GetRect(double& left, double& top, double& right, double& bottom) const;
    bool PtIsIn(double x, double y) const;
    void Move(double dx, double dy);
    // Turns the outline in place and moves it so that its box starts at (0, 0).
    void Normalize();

    // The placement applied to a copy of any object of the piece, about the
    // given centre (the item's, taken once by callers that place many).
    void Place(KObject& object, double centerX, double centerY) const;
    // The placed outline.
    KPolygon GetPlacedOutline() const;

private:
    KOutputLayout* m_owner;
    KPattern* m_pattern;
    std::string m_layerName;
    std::string m_groupName;
    std::string m_sizeName;
    KPoint m_position;
    double m_angle = kInitialAngle;
};
