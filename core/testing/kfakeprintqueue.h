#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class IIPrintFile;

// A plot queue of the tests' own that the component runtime makes in place
// of the plotting server's while this object lives (registered in process
// for the queue's class). It keeps real print files as jobs and records what
// is asked of it instead of plotting or printing.
class KFakePrintQueue {
public:
    struct PrintCall {
        long hdc;
        long index;
        long width;
        long height;
    };
    // What the queue answers and what it was asked, shared with every queue
    // object the runtime made.
    struct State {
        ~State();
        std::vector<IIPrintFile*> jobs;  // one reference each
        std::vector<long> played;
        std::vector<PrintCall> printed;
        // Page counts asked: index 1 with a file, 0 without.
        std::vector<PrintCall> counted;
        int setups = 0;
        long playResult = 0;
        double scale = 1;
        long xOffset = 0;
        long yOffset = 0;
        long fontSize = 10;
        long fontSizeMin = 4;
        long fontFixed = 1;
        long pageLength = 100;
        long pageWidth = 100;
        long pagesAcross = 1;
        long pagesDown = 1;
        long printerPages = 1;
    };

    KFakePrintQueue();
    KFakePrintQueue(const KFakePrintQueue&) = delete;
    KFakePrintQueue& operator=(const KFakePrintQueue&) = delete;
    ~KFakePrintQueue();

    State& Get() { return *m_state; }

private:
    std::shared_ptr<State> m_state;
    uint32_t m_cookie = 0;
};
