/*
 * Copying a cell copies every field and gives the copy its own KFileBitmap built from the source's
 * picture, so two cells never share one. Moves and destruction are defaulted. The copy constructor
 * goes through the copy assignment.
 */
#include "apps/draftor/grid/kgridcell.h"

#include "core/draw/bitmap/kfilebitmap.h"

KGridCell::KGridCell() = default;
KGridCell::KGridCell(KGridCell&&) noexcept = default;
KGridCell& KGridCell::operator=(KGridCell&&) noexcept = default;
KGridCell::~KGridCell() = default;

KGridCell::KGridCell(const KGridCell& other) {
    *this = other;
}

KGridCell& KGridCell::operator=(const KGridCell& other) {
    if (this == &other) {
        return *this;
    }
    owner = other.owner;
    row = other.row;
    column = other.column;
    reason = other.reason;
    type = other.type;
    width = other.width;
    height = other.height;
    rowTrigger = other.rowTrigger;
    columnTrigger = other.columnTrigger;
    frozenRow = other.frozenRow;
    frozenColumn = other.frozenColumn;
    color = other.color;
    // A null picture stays null in the copy.
    picture = other.picture ? std::make_unique<KFileBitmap>(*other.picture) : nullptr;
    check = other.check;
    text = other.text;
    choices = other.choices;
    minimum = other.minimum;
    maximum = other.maximum;
    phraseList = other.phraseList;
    phraseFile = other.phraseFile;
    return *this;
}
