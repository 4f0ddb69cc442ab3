#pragma once

#include <string>

class KMakDoc;

// Every record of a loaded older marker file as text, one record a line:
// names, counts, values and the resolved references as indexes. The tests
// compare it with the model an outside script writes; the fuzz target walks
// a loaded file through it.
std::string DumpMakDoc(const KMakDoc& doc);
