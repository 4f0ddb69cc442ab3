#pragma once

#include "core/model/geometry/kpoint.h"

class KFrame;
class KLine;
class KLineSource;
class KObject;

// Small steps the drafting tools share while they build a figure.

// Whether the document's data frame holds the object (so it is the
// document's, not a tool's own).
bool IsHeldByDataFrame(const KObject* object);
// A new straight line from head to tail with its line rule, both added to
// the frame (which owns them).
void AddRuledLine(KFrame* frame, KPoint* head, KPoint* tail);
// The line rule that made the object (a straight line); null for anything
// else.
const KLineSource* LineRuleOf(const KObject* object);
// The foot of the point on the line, taken as unbounded.
KPoint FootOnLine(const KLine& line, const KPoint& point);
