#pragma once

#include <string>

#include "core/draw/style/kobjectproperty.h"
#include "core/draw/style/textproperty.h"

// A text style: the font of a text and three stored values.
class KTextProperty : public KObjectProperty {
public:
    // The system font made 20 high, normal weight, simplified Chinese, face "宋体".
    KTextProperty();

    int GetPropertyType() const override { return kTextType; }
    KObjectProperty& Copy(const KObjectProperty& other) override;
    // The 72 bytes of the record.
    bool Save(KFile* file) const override;
    bool Load(KFile* file, double version) override;

    void SetProp(const TEXTPROPERTY& prop) { m_prop = prop; }
    TEXTPROPERTY& GetProp() { return m_prop; }
    const TEXTPROPERTY& GetProp() const { return m_prop; }

    // The face name is held in the record as file bytes; these convert it.
    // A name longer than the record holds is cut at a whole character; one the
    // file's code page cannot hold leaves the face unchanged (false).
    bool SetFaceName(const std::string& name);
    std::string GetFaceName() const;

private:
    TEXTPROPERTY m_prop;
};
