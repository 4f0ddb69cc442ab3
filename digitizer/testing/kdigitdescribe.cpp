/*
 * Builds the compact texts that tests compare. Numbers are rounded to thousandths, and a piece
 * becomes tagged parts separated by spaces. Every part except the outline appears only when the
 * piece has it.
 */
#include "digitizer/testing/kdigitdescribe.h"

#include <charconv>
#include <cmath>

#include "digitizer/piece/kdcurve.h"
#include "digitizer/piece/kddata.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/tools/kdigittrace.h"

namespace kddescribe {

namespace {

std::string Run(const KDCurve& run) {
    std::string text = std::to_string(run.GetCount());
    const int n = run.GetCount();
    // A run counts as closed when it has more than one entry and its first and last entries are
    // the same point. The sample outline has seven entries and ends on its first point, so it
    // prints "7c".
    if (n > 1 && run.GetAtPoint(0) == run.GetAtPoint(n - 1)) text += "c";
    return text;
}

template <class Find>
std::string Indexes(const KDPattern& piece, int count, Find at) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i) text += ",";
        // Each mark prints as its point's index in the piece's point table, found with FindPoint,
        // not as coordinates.
        text += std::to_string(piece.FindPoint(at(i)));
    }
    return text + "]";
}

}  // namespace

std::string Number(double value) {
    // Rounded to a thousandth, so that sums of steps print as the values they
    // stand for.
    double rounded = std::round(value * 1000) / 1000;
    // Rounding -0.0004 gives -0, which compares equal to 0 and is replaced by +0, so it prints as
    // "0".
    if (rounded == 0) rounded = 0;  // no "-0"
    char buffer[32] = {};
    // to_chars gives the shortest form that reads back the same value, so 20 prints as "20" and
    // 0.98 as "0.98".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    return std::string(buffer, result.ptr);
}

std::string Piece(const KDPattern& piece) {
    std::string text = "o" + Run(piece.GetCleanOutline());
    for (int i = 0; i < piece.GetFlagLineCount(); ++i) text += " l" + Run(*piece.GetAtFlagLine(i));
    if (piece.GetInnerFlagCount()) {
        text += " i" + Indexes(piece, piece.GetInnerFlagCount(),
                               [&](int i) { return piece.GetAtInnerFlag(i); });
    }
    if (piece.GetOuterFlagCount()) {
        text += " m" + Indexes(piece, piece.GetOuterFlagCount(),
                               [&](int i) { return piece.GetAtOuterFlag(i); });
    }
    if (const KDLine* grain = piece.GetSiLiuLine()) {
        text += " g[" + Number(grain->GetHead()->x) + "," + Number(grain->GetHead()->y) + ">" +
                Number(grain->GetTail()->x) + "," + Number(grain->GetTail()->y) + "]";
    }
    if (piece.GetDDataCount()) {
        text += " d[";
        for (int i = 0; i < piece.GetDDataCount(); ++i) {
            if (i) text += ",";
            text += std::to_string(piece.GetAtDData(i)->GetCount());
        }
        text += "]";
    }
    return text;
}

std::string Layer(const KDLayer& layer) {
    std::string text;
    for (int i = 0; i < layer.GetCount(); ++i) {
        if (i) text += " | ";
        text += Piece(*layer.GetAt(i));
    }
    return text;
}

std::string Run(const KDigitTrace& trace) {
    std::string text;
    for (int i = 0; i < trace.GetCount(); ++i) {
        if (i) text += " ";
        const double kind = trace.GetAtKind(i);
        // Kind 0 is a corner, a negative kind a curve point and any positive kind a free point; a
        // mark of 0 adds nothing.
        text += kind == 0 ? "c" : kind < 0 ? "u" : "f";
        if (trace.GetAtMark(i)) text += std::to_string(trace.GetAtMark(i));
    }
    return text;
}

}  // namespace kddescribe
