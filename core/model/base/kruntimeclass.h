#pragma once

// A small runtime class record: the class name and a link to the record of the
// base class. Type tests walk the links and compare names.
struct KRuntimeClass {
    const char* className;
    const KRuntimeClass* baseClass;
};

// Root of every chain of records; the record of KObject links to it.
extern const KRuntimeClass kRootObjectClass;

#define K_RUNTIME_CLASS(ClassName) (&ClassName::classRecord)
