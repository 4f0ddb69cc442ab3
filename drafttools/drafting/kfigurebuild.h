#pragma once

class KFrame;
class KObject;
class KPoint;

// Small steps the drafting tools share while they build a figure.

// Whether the document's data frame holds the object (so it is the
// document's, not a tool's own).
bool IsHeldByDataFrame(const KObject* object);
// A new straight line from head to tail with its line rule, both added to
// the frame (which owns them).
void AddRuledLine(KFrame* frame, KPoint* head, KPoint* tail);
