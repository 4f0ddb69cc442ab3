#pragma once

#include <cstdint>

class KMaker;
class KMBed;
class KMScrollView;

// Steps the marker tools share over the placed groups and the controller's
// selection of them.

// Positions reach the model in thousandths of a millimetre, truncated.
int32_t MarkerUnits(double millimetres);
// The undo manager's snapshot, when the controller has one.
void RecordSnapshot(KMaker& maker);
// The view's document is modified and the main window hears command 23.
void NoteMarkerChanged(KMScrollView& view);
// The selection becomes every placed group of the bed, in list order.
void SelectAllGroups(KMaker& maker, const KMBed& bed);
// With a selection: a snapshot, one part kept of each cut piece (the last
// listed; freeing it takes its sisters along), every selected group taken off
// the bed and freed, the selection emptied, the marker changed. Nothing
// without a selection.
void DeleteSelectedGroups(KMaker& maker, KMScrollView& view);
// The offset of a ghost from a to b (mm): b·1000 − a·1000, truncated.
int32_t GhostOffset(double a, double b);
