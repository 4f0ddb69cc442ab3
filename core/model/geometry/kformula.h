#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/model/base/kobject.h"

class KPoint;
class KPolyline;
struct KFont;

// A formula annotation: a dimension text (a length with the formula it came
// from) beside a formula line built on three points P0, P1, P2. The rule that
// owns it computes the points and the text and draws it; the pattern model
// picks and drags its text, frame and line through the hit tests here.
//
// The class also carries the helpers that tools and rules use to draw a
// measured length along a segment, a polyline or an arc with its value
// written on it.
class KFormula : public KObject {
public:
    static constexpr int kObjectID = 12;
    // Line styles: which lines make up the formula line.
    static constexpr int32_t kDefaultLineStyle = 2;
    // Frame styles: direction of the text box (4 is level).
    static constexpr int32_t kDefaultFrameStyle = 4;
    // Pick distance of the frame and the line, device pixels.
    static constexpr double kPickTolerance = 4.0;
    // Smallest text box, world units, so that an empty text can be picked.
    static constexpr int kMinimumTextWidth = 10;
    static constexpr int kMinimumTextHeight = 5;
    // A dimension shorter than this (internal units) gets no text.
    static constexpr double kShortestLabelledLength = 20.0;

    KFormula();
    // Every field; the copy's base part is copied, its rule left empty.
    KFormula(const KFormula& other);
    // Every field but the base part.
    KFormula& operator=(const KFormula& other);
    ~KFormula() override;

    KObject& Copy(const KObject& other) override;
    int GetObjectID() const override { return kObjectID; }
    // Widens the bounds by the ends of the formula line's segments (not the
    // text).
    void Rect(double& left, double& top, double& right, double& bottom) const override;
    // The rule positions and draws the object.
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC*) const override {}
    void DrawDelete(KDC*) const override {}
    bool Save(KFile* file, KReadData* data) const override;
    // False, with the object unchanged, when the record is short.
    bool Load(KFile* file, KReadData* data) override;

    void SetFormulaText(const std::string& text) { m_text = text; }
    const std::string& GetFormulaText() const { return m_text; }
    void SetLineStyle(int32_t style) { m_lineStyle = style; }
    int32_t GetLineStyle() const { return m_lineStyle; }
    void SetFrameStyle(int32_t style) { m_frameStyle = style; }
    int32_t GetFrameStyle() const { return m_frameStyle; }
    void SetLineOffset(double dx, double dy) { m_lineDx = dx; m_lineDy = dy; }
    void GetLineOffset(double& dx, double& dy) const { dx = m_lineDx; dy = m_lineDy; }
    void SetTextOffset(double dx, double dy) { m_textDx = dx; m_textDy = dy; }
    void GetTextOffset(double& dx, double& dy) const { dx = m_textDx; dy = m_textDy; }

    // Takes the three points; the text anchor becomes the middle of P0 and
    // P2. The offsets stay.
    void InitFormulaPos(const double x[3], const double y[3]);
    // The defining points as given, without the line offset.
    void GetDefiningPoints(double x[3], double y[3]) const;
    // Degrees, by frame style: 1 up, 2 down, 3 reversed, 5 along P0->P2,
    // 6 along P2->P0, anything else level.
    double GetTextAngle() const;
    void GetTextPosition(double& x, double& y) const;
    // The three points moved by the line offset.
    void GetFormulaPosition(double x[3], double y[3]) const;
    // The corners of the text box, turned with the text.
    void GetTextRect(KDC* dc, std::array<KPoint, 4>& corners) const;
    int PtIsInText(KDC* dc, double x, double y) const;
    int PtIsOnFrame(KDC* dc, double x, double y) const;
    int PtIsOnLine(KDC* dc, double x, double y) const;
    // Drags the text (and P1 with it).
    void MoveTextFrame(const KPoint& from, const KPoint& to);
    // Drags the formula line sideways: only the part of the drag across
    // P0P2 counts, and the text follows.
    void MoveFormulaLine(const KPoint& from, const KPoint& to);
    // 1 -> 5 -> 6 -> 4 -> 2 -> 3 -> 1; other values stay.
    void EditTextFrameStyle();
    // 1 -> 2 -> 3 -> 1; other values stay.
    void EditFormulaLineStyle();
    // Writes the text in its box, turned by the text angle.
    void DrawFormulaText(KDC* dc) const;
    // Writes the text centred on (x, y), the start point turned about it by
    // the angle (degrees); the glyphs stay level.
    void DrawTextA(KDC* dc, double x, double y, double angle) const;

    // A length dimension along the segment: the value written in its middle
    // and the line broken around it; a short one is the bare line.
    static void DrawTextLine(KDC* dc, double x1, double y1, double x2, double y2, int startStyle,
                             int endStyle);
    // A length dimension along the polyline, written at three quarters of its
    // points.
    static void DrawTextPolyline(KDC* dc, const KPolyline& line, int startStyle, int endStyle);
    // An angle dimension: the arc about C on the radius of the nearer point,
    // the angle written on its middle.
    static void DrawTextCircle(KDC* dc, double cx, double cy, double x1, double y1, double x2,
                               double y2, int startStyle, int endStyle);
    // Where the segment from P1 to P2 crosses the box outline nearest to P1
    // (strictly inside an edge); P2 when it crosses none.
    static void IntersectPoint(double& ox, double& oy, const std::array<KPoint, 4>& corners,
                               double x1, double y1, double x2, double y2);
    // The dimension font: the system font's style at the size (pixels), the
    // weight and the angle (degrees).
    static void CreateFontA(KFont* font, long size, long weight, long angle);
    // The formula font, sized by the drawing scale, at the angle (degrees).
    static void CeateDynamicFont(KDC* dc, KFont* font, long angle);

private:
    // The formula line's points moved by the line offset, and M, the middle
    // of the moved P0 and P2.
    struct Points {
        double x[3];
        double y[3];
        double mx;
        double my;
    };
    Points MovedPoints() const;
    // The text's extent in the formula font of angle 0, at least the
    // smallest box.
    void TextBox(KDC* dc, int& width, int& height) const;

    int32_t m_lineStyle = kDefaultLineStyle;
    int32_t m_frameStyle = kDefaultFrameStyle;
    std::string m_text;
    double m_x[3] = {0, 0, 0};
    double m_y[3] = {0, 0, 0};
    double m_lineDx = 0;
    double m_lineDy = 0;
    double m_anchorX = 0;
    double m_anchorY = 0;
    double m_textDx = 0;
    double m_textDy = 0;
};
