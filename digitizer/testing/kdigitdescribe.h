#pragma once

// Short texts of what a digitizing left behind, for tables of expected
// results: a piece as "o5c l4c i[1] m[0] g[20,20>60,20] d[1,3]" (outline
// entries with c when closed on its first point, each mark line likewise,
// inner and outer marks as point-table indexes, the grain line's ends, the
// step count of each grading record), a layer as its pieces joined by " | ", a run as its entries'
// kinds (c corner, u curve point, f free point) with their marks.

#include <string>

class KDLayer;
class KDPattern;
class KDigitTrace;

namespace kddescribe {

std::string Number(double value);
std::string Piece(const KDPattern& piece);
std::string Layer(const KDLayer& layer);
std::string Run(const KDigitTrace& trace);

}  // namespace kddescribe
