#pragma once

namespace KHeapPolicy {

// Keeps the memory the program frees for its own next allocations instead of
// giving it back to the kernel after every large free, and takes blocks up to
// 32 MB from the heap rather than from fresh mappings. A document of a hundred
// thousand objects is made, dropped and made again (open, undo, close); each
// page the kernel hands out anew costs a fault, which on a virtual machine is
// dearer than the work done on the page. Called first thing in every program's
// main and the benchmarks' main, so both run under one policy. Returns whether
// the allocator took it (a sanitizer's allocator keeps its own).
bool KeepFreedMemory();

}  // namespace KHeapPolicy
