#pragma once

// An automatic marking engine: one run over the selected bed, reporting each
// copy it places to its sink and checking its run state between copies.
class KMAEngine {
public:
    virtual ~KMAEngine() = default;
    virtual void Run() = 0;
};
