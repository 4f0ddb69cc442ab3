/*
 * Works out how far to move each box so the boxes pack into columns along x, and returns the moves
 * in input order. Arrange truncates each box into a Record that keeps its input index, then sorts
 * the records by area, largest first. It fills one column at a time downward from y = 0 and starts
 * the next column at the furthest right edge reached so far.
 */
#include "apps/draftor/output/koutputarrange.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {
// The input index lets the moves go back in input order after the sort has reordered the records.
struct Record {
    size_t index;
    KOutputArrange::Box initial;
    KOutputArrange::Box working;
};
}  // namespace

std::vector<KOutputArrange::Move> KOutputArrange::Arrange(const std::vector<Box>& boxes,
                                                          double width) {
    std::vector<Record> records;
    records.reserve(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        Box box = boxes[i];
        box.left = std::trunc(box.left);
        box.top = std::trunc(box.top);
        box.right = std::trunc(box.right);
        box.bottom = std::trunc(box.bottom);
        records.push_back({i, box, box});
    }
    // The exchange sort itself: which of two equal areas comes first follows
    // from its swaps, and the layout users see depends on it.
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        for (size_t j = i + 1; j < records.size(); ++j) {
            // The larger area moves forward, so the records end in descending order of area.
            if (records[i].initial.area < records[j].initial.area) {
                std::swap(records[i], records[j]);
            }
        }
    }

    double x0 = 0;
    size_t next = 0;
    while (next < records.size()) {
        size_t end = next;
        double sum = 0;
        while (end < records.size()) {
            sum += records[end].working.bottom - records[end].working.top;
            // With width 100 and heights 40, 50, 30: the sums 40 and 90 stay below 100 but 120
            // does not, so the column takes two boxes and the 30 starts the next column.
            if (!(sum < width)) {
                break;
            }
            ++end;
        }
        // A first box as high as the width or higher still gets a column of its own; without this
        // the outer loop would never advance.
        if (end == next) {
            end = next + 1;
        }
        double y = 0;
        double columnRight = x0;
        for (size_t k = next; k < end; ++k) {
            Box& box = records[k].working;
            const double dx = x0 - box.left;
            const double dy = y - box.top;
            box.left += dx;
            box.right += dx;
            box.top += dy;
            box.bottom += dy;
            y = box.bottom;
            columnRight = std::max(columnRight, box.right);
        }
        // columnRight starts at x0, so x0 never goes back even when a column's boxes are empty.
        x0 = std::max(x0, columnRight);
        next = end;
    }

    std::vector<Move> moves(boxes.size());
    for (const Record& record : records) {
        // The move is measured from the truncated start, so a left of 10.7 placed at x 0 moves by
        // -10 and ends at 0.7.
        moves[record.index] = {record.working.left - record.initial.left,
                               record.working.top - record.initial.top};
    }
    return moves;
}
