#pragma once

#include <memory>

class KFile;
class KNameSpace;

// The small base of the display properties (line, surface and text styles), so
// that the factory can make them by their type id and any of them can be
// cloned, copied and saved.
class KObjectProperty {
public:
    // Type ids, file format: the factory makes a property from them.
    static constexpr int kLineType = 1;
    static constexpr int kSurfaceType = 2;
    static constexpr int kTextType = 3;

    KObjectProperty() = default;
    KObjectProperty(const KObjectProperty&) = default;
    KObjectProperty& operator=(const KObjectProperty&) = default;
    virtual ~KObjectProperty();

    // A new property of the same type made by the given factory, with this
    // property's fields; null without a factory or when it does not know the
    // type.
    virtual std::unique_ptr<KObjectProperty> Clone(KNameSpace* factory) const;
    virtual int GetPropertyType() const = 0;
    // Copies the fields of a property of the same class; a property of another
    // class is ignored. Returns this property.
    virtual KObjectProperty& Copy(const KObjectProperty& other);
    // Save returns whether the file is still good; Load whether the whole record
    // was read (fields after a short read keep their values). The version is
    // accepted for the callers' sake: no record depends on it.
    virtual bool Save(KFile* file) const = 0;
    virtual bool Load(KFile* file, double version) = 0;
};
