#pragma once

class KMeasureData;

// The program's hook for building the list of named values that formulas see.
// The pattern-design program derives from it and fills the registry's
// simple-data list from the current size; the base does nothing.
class KDataLib {
public:
    virtual ~KDataLib();
    virtual void CreateSimpleDataList();
    // Brings the list up to date after a rule changed one measurement's
    // value. The base rebuilds the whole list; a library that can find the
    // measurement's own entry updates just that one.
    virtual void UpdateSimpleData(const KMeasureData& measure);
};

// Keeps the named values current through one recomputation: the first
// measurement a rule changes rebuilds the whole list (unless it was rebuilt
// just before the run), every later one updates its own entry, since nothing
// else the list is made of changes while rules run.
class KSimpleDataRefresh {
public:
    KSimpleDataRefresh(KDataLib* library, bool rebuilt) : m_library(library), m_fresh(rebuilt) {}
    void Changed(const KMeasureData& measure) {
        if (!m_library) {
            return;
        }
        if (m_fresh) {
            m_library->UpdateSimpleData(measure);
        } else {
            m_library->CreateSimpleDataList();
            m_fresh = true;
        }
    }

private:
    KDataLib* m_library;
    bool m_fresh;
};
