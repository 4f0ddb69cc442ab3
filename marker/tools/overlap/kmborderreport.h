#pragma once

#include <vector>

class KMaker;
class KMArrange;

// The report after groups were put down, when the overlap tip is on: the
// deepest overlap among the groups and the farthest excess beyond the left,
// top and bottom borders, in a message box with the caption; the overlap
// and the left excess on one line, the top and bottom each on a new one.
// Answers 0 for no groups or with the tip off, else 1 (also when nothing
// was worth a line). After a right-button drop the overlap is told only
// when the right-button tip is on too.
int PopBorderReport(KMaker& maker, const std::vector<KMArrange*>& groups, bool rightButton,
                    const char* caption);

// The group tools' report, caption "重叠测试".
int PopBoderMessageTip(KMaker& maker, const std::vector<KMArrange*>& groups);
int PopBoderRBMessageTip(KMaker& maker, const std::vector<KMArrange*>& groups);
