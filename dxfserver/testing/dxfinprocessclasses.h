#pragma once

#include "dxfserver/server/dxfmodule.h"
#include "platform/testing/kinprocessclasses.h"

// The DXF component's seven classes made creatable in a program that links
// its code directly.
class DxfInProcessClasses : public KInProcessClasses {
public:
    DxfInProcessClasses() : KInProcessClasses(DxfServerClasses()) {}
};
