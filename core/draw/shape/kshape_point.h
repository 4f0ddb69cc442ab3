#pragma once

#include "core/draw/shape/kshape_entity.h"

// A single pixel in the pen colour; adds nothing to a compound line.
class KShape_point : public KShape_entity {
public:
    int GetShapeID() const override { return kPointId; }
    void Draw(KSurface* dc, int x, int y, double scale) const override;
    bool Save(KFile* file) const override;
    bool Load(KFile* file, double version) override;
    std::string SaveText() const override;
    bool LoadText(const std::string& line) override;

    void SetPoint(int32_t x, int32_t y);
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }

private:
    int32_t m_x = 0;
    int32_t m_y = 0;
};
