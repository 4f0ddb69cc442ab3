#pragma once

#include "dxfserver/server/dxffile.h"
#include "dxfserver/server/dxfpiece.h"
#include "dxfserver/server/dxfpoint.h"
#include "dxfserver/server/dxfpolyline.h"
#include "dxfserver/server/dxfrule.h"
#include "dxfserver/server/dxfsizetable.h"
#include "dxfserver/server/dxftext.h"
#include "dxfserver/testing/dxfsample.h"

// The sample's factories over the classes themselves, for the tests of the
// internals and the fuzz seeds (the runtime tests create through the runtime).
namespace DxfSample {

// A new object with one reference, held by the caller.
template <class Object>
Object* NewDirect() {
    auto ref = Object::template Make<Object>();
    ref->AddRef();
    return ref.Get();
}

inline const Factories kDirect = {
    [] { return static_cast<IDxfFile*>(NewDirect<DxfFile>()); },
    [] { return static_cast<IDxfPiece*>(NewDirect<DxfPiece>()); },
    [] { return static_cast<IDxfPolyline*>(NewDirect<DxfPolyline>()); },
    [] { return static_cast<IDxfPoint*>(NewDirect<DxfPoint>()); },
    [] { return static_cast<IDxfText*>(NewDirect<DxfText>()); },
    [] { return static_cast<IDxfSizeTable*>(NewDirect<DxfSizeTable>()); },
    [] { return static_cast<IDxfRule*>(NewDirect<DxfRule>()); },
};

}  // namespace DxfSample
