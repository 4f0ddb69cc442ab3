#pragma once

#include "platform/testing/kinprocessclasses.h"
#include "plotserver/server/vzplotmodule.h"

// The plotting server's classes made creatable in a program that links its
// code directly.
class InProcessClasses : public KInProcessClasses {
public:
    InProcessClasses() : KInProcessClasses(ServerClasses()) {}
};
