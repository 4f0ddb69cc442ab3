#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/model/base/kobject.h"
#include "core/model/registry/klogfont.h"

class KPoint;
struct KFont;

// A free text of the drawing: a string written about a point, turned by an
// angle in degrees, in a stored font and colour. Unlike the other objects its
// record holds no base part. It has no runtime record of its own.
class KText : public KObject {
public:
    static constexpr int kObjectID = 11;

    KText();
    // The text fields only; the copy is a free, unnamed object.
    KText(const KText& other);
    // The text fields only; this object's own base fields stay.
    KText& operator=(const KText& other);
    ~KText() override;

    KObject& Copy(const KObject& other) override;
    int GetObjectID() const override { return kObjectID; }
    void Move(double dx, double dy) override;
    // Turns the writing by the angle (radians); the reference point stays.
    void Rotate(double cx, double cy, double angle) override;
    // A text has no extent in world units: all four are 0, so it never
    // widens the bounds of what holds it.
    void Rect(double& left, double& top, double& right, double& bottom) const override;
    // Whether a corner of the text's box is picked.
    bool PtIsOn(KDC* dc, double x, double y, double tolerance) const override;
    int PtIsIn(double x, double y) const override;
    // Whether (x, y) lies in the text's box as the context measures it.
    bool PtIsIn(KDC* dc, double x, double y) const;
    void GetCenter(double* x, double* y) const override;
    // The record: x, y, angle, text, colour, 60-byte font.
    bool Save(KFile* file, KReadData* data) const override;
    // False, with the text unchanged, when the record is short.
    bool Load(KFile* file, KReadData* data) override;
    void Draw(KDC* dc) const override;
    // The text and its box.
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override { Draw(dc); }
    void DrawDelete(KDC*) const override {}

    void SetCenter(double x, double y);
    void SetAngle(double degrees) { m_angle = degrees; }
    double GetAngle() const { return m_angle; }
    void SetText(const std::string& text) { m_text = text; }
    const std::string& GetText() const { return m_text; }
    void SetFont(const KLogFont& font) { m_font = font; }
    const KLogFont* GetFont() const { return &m_font; }
    void SetTxtColor(int32_t color) { m_color = color; }
    int32_t GetTxtColor() const { return m_color; }
    // The four corners of the text's box, turned with the text: 0 top left,
    // 1 top right, 2 bottom right, 3 bottom left before turning.
    void GetPositon(KDC* dc, std::array<KPoint, 4>& corners) const;

private:
    // The stored font turned to the writing angle.
    KFont TurnedFont() const;
    // Half the text's extent in whole world units, measured in its font.
    void HalfExtent(KDC* dc, int& halfWidth, int& halfHeight) const;

    double m_x = 0;
    double m_y = 0;
    double m_angle = 0;  // degrees, counterclockwise as displayed
    std::string m_text;
    int32_t m_color = 0;
    KLogFont m_font;
};
