/*
 * Provides the base clone and copy of the display properties. Clone asks the factory for a new
 * property of the same type id, then fills it through the virtual Copy.
 */
#include "core/draw/style/kobjectproperty.h"

#include "core/model/registry/knamespace.h"

KObjectProperty::~KObjectProperty() = default;

std::unique_ptr<KObjectProperty> KObjectProperty::Clone(KNameSpace* factory) const {
    if (!factory) {
        return nullptr;
    }
    // Copy fills the fields only when the factory made the same class. Another class made for the
    // same id stays as made.
    std::unique_ptr<KObjectProperty> clone(factory->CreateObjectProperty(GetPropertyType()));
    if (clone) {
        clone->Copy(*this);
    }
    return clone;
}

// Subclasses override this, and the base has no fields to copy.
KObjectProperty& KObjectProperty::Copy(const KObjectProperty&) {
    return *this;
}
