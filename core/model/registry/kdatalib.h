#pragma once

// The program's hook for building the list of named values that formulas see.
// The pattern-design program derives from it and fills the registry's
// simple-data list from the current size; the base does nothing.
class KDataLib {
public:
    virtual ~KDataLib();
    virtual void CreateSimpleDataList();
};
