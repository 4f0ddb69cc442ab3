/*
 * Defines the cell's special members out of line, where KSurface is complete for the picture's
 * unique_ptr.
 */
#include "marker/dialogs/grid/kpatgridcell.h"

#include "platform/surface/ksurface.h"

KPATGridCell::KPATGridCell() = default;
KPATGridCell::KPATGridCell(KPATGridCell&&) noexcept = default;
KPATGridCell& KPATGridCell::operator=(KPATGridCell&&) noexcept = default;
KPATGridCell::~KPATGridCell() = default;
