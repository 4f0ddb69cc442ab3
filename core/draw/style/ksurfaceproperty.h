/*
 * Holds a fill style as one SURFACEPROPERTY record, a colour and a shape name, behind the
 * KObjectProperty interface; every setter and getter reads or writes that record.
 */
#pragma once

#include <string>

#include "core/draw/style/kobjectproperty.h"
#include "core/draw/style/surfaceproperty.h"

// A fill (surface) style.
class KSurfaceProperty : public KObjectProperty {
public:
    KSurfaceProperty() = default;

    int GetPropertyType() const override { return kSurfaceType; }
    KObjectProperty& Copy(const KObjectProperty& other) override;
    // i32 colour, then the shape name as a file string.
    bool Save(KFile* file) const override;
    bool Load(KFile* file, double version) override;

    void SetColor(int32_t color) { m_prop.color = color; }
    int32_t GetColor() const { return m_prop.color; }
    void SetShapeName(const std::string& name) { m_prop.shapeName = name; }
    std::string GetShapeName() const { return m_prop.shapeName; }
    void SetProp(const SURFACEPROPERTY& prop) { m_prop = prop; }
    SURFACEPROPERTY& GetProp() { return m_prop; }
    const SURFACEPROPERTY& GetProp() const { return m_prop; }

private:
    // The only state; the non-const GetProp returns a reference to it, so edits made through that
    // reference change the style.
    SURFACEPROPERTY m_prop;
};
