/*
 * Draws the toolbar pictures from a table of drawing texts. Draw looks up a picture's entry, draws
 * any picture beneath it first, then interprets the entry's text and its mark with a pen set up
 * for a pixel grid. Image renders a picture at a scale into a transparent image. Icon wraps a
 * picture in an icon engine that renders both scales the first time Qt asks for them. Find, Dress
 * and NameOf connect commands and actions to pictures and strip menu text down to a plain name.
 */
#include "platform/widgets/ktoolbarpainter.h"

#include <QAction>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace {
using Picture = KToolbarPainter::Picture;

// A picture as drawing text on the button grid, integer coordinates at pixel
// centres, one operation a word followed by its numbers:
//   cX colour X (k ink, b blue, r red, g green, y yellow, s grey, w white)
//   d dashed, n solid lines from here on
//   L x1 y1 x2 y2 line, V the same ending in an arrow head
//   P x y ... polyline, G x y ... filled polygon
//   R x y w h rectangle, F filled, E ellipse in that box, D filled
//   A x y w h start span arc in degrees anticlockwise, W ending in an arrow
//   Q x1 y1 cx cy x2 y2 quadratic curve
//   N x y text digits and dots of the small number font
// A picture may first draw another one beneath it, and end with a mark
// that a family of pictures shares.
struct Drawing {
    // The key FindDrawing searches by; the first entry holding it is the one used.
    Picture picture;
    // Text in the grammar above; it is empty where beneath and mark make up the whole picture.
    const char* text;
    // Drawn first through Draw itself, so its own beneath and mark are drawn too.
    Picture beneath = Picture::kNone;
    // Drawn after text and only if text succeeded, starting with whatever pen state text left
    // behind.
    const char* mark = nullptr;
};

// The mark of digitized data: a small tablet cursor in the lower right.
constexpr const char* kDigitMark = "cg E 10 9 4 4 L 12 8 12 14 L 9 11 15 11";
// The mark of a correction: a pencil stroke in the lower right.
constexpr const char* kFixMark = "cr L 9 13 14 8 L 10 13 14 9";

// Searched linearly by picture. A picture not listed draws nothing, and Draw returns false for it.
// Coordinates outside the grid, such as the negative ones in kFanSpread's arc or a curve's control
// point, fall outside the image and are not seen.
constexpr Drawing kDrawings[] = {
    {Picture::kNew, "cw G 3 1 9 1 12 4 12 13 3 13 ck P 3 1 9 1 12 4 12 13 3 13 3 1 P 9 1 9 4 12 4"},
    {Picture::kOpen, "cy G 1 3 5 3 6 4 12 4 12 12 1 12 ck P 1 3 5 3 6 4 12 4 12 12 1 12 1 3 "
                     "cy G 4 7 15 7 12 12 1 12 ck P 4 7 15 7 12 12 1 12 4 7"},
    {Picture::kSave, "cb F 1 1 12 12 cw F 4 1 6 4 cs F 4 9 6 4 ck R 1 1 12 12"},
    {Picture::kUndo, "cb Q 12 12 12 4 6 4 V 6 4 2 4 L 12 12 12 11"},
    {Picture::kRedo, "cb Q 3 12 3 4 9 4 V 9 4 13 4 L 3 12 3 11"},
    {Picture::kZoom, "ck E 1 1 8 8 L 8 8 13 13 L 9 8 14 13 cb L 3 5 7 5 L 5 3 5 7"},
    {Picture::kZoomAll, "cb P 0 3 0 0 3 0 P 12 0 15 0 15 3 P 0 11 0 14 3 14 P 15 11 15 14 12 14 "
                        "ck E 3 2 7 7 L 9 8 12 11 L 10 8 13 11"},
    {Picture::kIllusion, "cs d R 1 1 8 7 n cb R 6 6 8 7"},
    {Picture::kPan, "ck V 7 7 7 1 V 7 7 7 13 V 7 7 1 7 V 7 7 13 7"},
    {Picture::kSelect, "cw G 3 1 3 12 6 9 9 14 11 13 8 8 12 8 ck P 3 1 3 12 6 9 9 14 11 13 8 8 12 8 3 1"},
    {Picture::kDelete, "cr L 3 2 12 12 L 12 2 3 12 L 4 2 13 12 L 13 2 4 12"},
    {Picture::kText, "ck P 2 13 7 1 12 13 L 4 9 10 9 L 1 13 4 13 L 10 13 13 13"},
    {Picture::kImport, "cw G 6 1 14 1 14 13 6 13 ck P 6 1 14 1 14 13 6 13 6 1 cb V 0 7 10 7 L 9 4 12 4"},
    {Picture::kOverview, "ck R 0 3 15 8 cb F 2 5 3 4 F 6 5 2 4 F 9 5 4 4 cs L 1 1 14 1"},

    {Picture::kRectangle, "cb R 2 3 11 8 ck D 1 2 2 2 D 12 10 2 2"},
    {Picture::kRulerLeft, "cy G 1 10 10 1 13 4 4 13 ck P 1 10 10 1 13 4 4 13 1 10 L 4 7 6 9 L 7 4 9 6 "
                          "cr D 0 12 2 2"},
    {Picture::kRulerRight, "cy G 14 10 5 1 2 4 11 13 ck P 14 10 5 1 2 4 11 13 14 10 L 11 7 9 9 L 8 4 6 6 "
                           "cr D 13 12 2 2"},
    {Picture::kPen, "cb Q 1 13 2 4 8 6 cy G 8 6 13 1 15 3 10 8 ck P 8 6 13 1 15 3 10 8 8 6"},
    {Picture::kSetSquare, "cy G 2 13 2 1 14 13 ck P 2 13 2 1 14 13 2 13 cw G 4 11 4 7 8 11"},
    {Picture::kCombinedRuler, "cy G 1 1 4 1 4 10 14 10 14 13 1 13 ck P 1 1 4 1 4 10 14 10 14 13 1 13 1 1 "
                              "L 6 10 6 12 L 9 10 9 12 L 12 10 12 12"},
    {Picture::kCompass, "ck L 7 2 3 13 L 7 2 11 13 D 6 0 2 2 cb A 0 0 14 13 215 110"},
    {Picture::kProtractor, "cy A 1 3 13 20 0 180 ck A 1 3 13 20 0 180 L 1 13 14 13 L 7 13 7 7 L 7 13 3 8 "
                           "L 7 13 11 8"},
    {Picture::kCrossRuler, "cy G 1 3 3 1 14 12 12 14 ck P 1 3 3 1 14 12 12 14 1 3 cy G 12 1 14 3 3 14 1 12 "
                           "ck P 12 1 14 3 3 14 1 12 12 1"},
    {Picture::kParallelCurve, "ck Q 1 8 7 -1 14 4 cb d Q 1 13 7 4 14 9"},
    {Picture::kMeasureData, "cy F 1 7 13 5 ck R 1 7 13 5 L 3 7 3 9 L 5 7 5 10 L 7 7 7 9 L 9 7 9 10 "
                            "L 11 7 11 9 cb V 7 3 1 3 V 8 3 14 3"},

    {Picture::kMirror, "cs d L 7 0 7 14 n cb G 1 11 5 3 5 11 ck P 9 3 9 11 13 11 9 3"},
    {Picture::kSymmetry, "cs d L 0 7 15 7 n cb G 2 1 12 1 7 5 ck P 2 13 12 13 7 9 2 13"},
    {Picture::kTranslate, "cs d R 1 1 6 5 n cb R 8 8 6 5 ck V 4 7 8 10"},
    {Picture::kRotate, "cs d R 7 8 7 5 n cb G 2 9 7 4 9 7 4 12 ck W 2 3 10 10 20 100 D 6 7 2 2"},
    {Picture::kCombinedTransform, "cs d L 7 0 7 14 n cb G 1 12 5 5 5 12 ck W 6 4 7 7 270 200"},

    {Picture::kScissors, "ck E 1 9 4 4 E 10 9 4 4 L 4 9 12 0 L 11 9 3 0 cr D 7 4 1 1"},
    {Picture::kSplit, "cb R 1 2 13 10 cr d L 7 0 7 14"},
    {Picture::kFanSpread, "cb L 1 13 12 1 L 1 13 14 6 L 1 13 14 12 ck A -11 1 25 25 20 60"},
    {Picture::kEqualSpread, "cb R 1 2 13 10 ck L 4 2 4 12 L 7 2 7 12 L 10 2 10 12"},
    {Picture::kMidSpread, "cb P 6 2 1 2 1 12 6 12 P 9 2 14 2 14 12 9 12 cr V 6 7 5 7 V 9 7 10 7 "
                          "ck L 6 2 9 2 L 6 12 9 12"},
    {Picture::kFold, "cb P 8 1 1 1 1 13 8 13 cs d L 8 0 8 14 n ck W 3 3 8 8 180 -180"},
    {Picture::kPieceMirror, "cb P 7 1 2 3 2 13 7 13 cs d P 7 1 12 3 12 13 7 13 n cr L 7 0 7 14"},
    {Picture::kPieceMerge, "cb R 1 5 5 7 R 9 5 5 7 cr V 3 2 7 2 V 12 2 8 2 L 7 1 7 3 L 8 1 8 3"},
    {Picture::kDartTransfer, "ck P 1 1 4 8 7 1 cb d P 8 14 11 7 14 14 n cr W 3 2 9 9 200 80"},
    {Picture::kDart, "ck L 1 2 14 2 cb P 4 2 7 12 10 2 cs d L 7 2 7 12"},
    {Picture::kCurvedDart, "ck L 1 2 14 2 cb Q 4 2 5 9 7 12 Q 10 2 9 9 7 12"},
    {Picture::kPleat, "ck L 1 2 14 2 L 1 12 14 12 cb L 4 2 4 12 L 8 2 8 12 cs L 4 2 8 12 L 4 7 6 12"},
    {Picture::kMark, "cb L 1 10 14 10 ck G 5 10 7 6 9 10 cr D 11 2 3 3"},
    {Picture::kSeamAllowance, "cb R 3 3 9 8 cs d R 1 1 13 12"},
    {Picture::kGrade, "cb R 1 8 5 5 cg R 1 5 8 8 cr R 1 2 11 11 ck V 3 11 13 1"},
    {Picture::kGradeViewer, "cg R 1 1 8 8 cb R 1 4 5 5 ck E 6 5 6 6 L 11 11 14 14"},
    {Picture::kPieceMeasure, "cb G 1 6 14 6 12 13 3 13 ck L 1 2 14 2 L 1 0 1 4 L 14 0 14 4 "
                             "cr V 7 2 2 2 V 8 2 13 2"},
    {Picture::kAddSymbol, "cb E 1 4 8 8 L 5 6 5 10 L 3 8 7 8 cr L 12 0 12 6 L 9 3 15 3"},
    {Picture::kFixDart, "", Picture::kDart, kFixMark},
    {Picture::kFixPleat, "", Picture::kPleat, kFixMark},
    {Picture::kFixCurve, "cb Q 1 12 6 -2 13 8 ck R 5 3 2 2 R 0 11 2 2", Picture::kNone, kFixMark},
    {Picture::kPartJoin, "cb R 1 1 5 5 R 9 8 5 5 ck L 6 6 9 8 E 5 5 2 2 E 8 7 2 2"},

    {Picture::kDigitCompare, "cb R 1 1 8 8 cg d R 4 4 8 8"},
    {Picture::kDigitFromPoints, "cb D 0 1 3 3 ck V 3 2 9 2", Picture::kNone, kDigitMark},
    {Picture::kDigitMirror, "", Picture::kMirror, kDigitMark},
    {Picture::kDigitSymmetry, "", Picture::kSymmetry, kDigitMark},
    {Picture::kDigitMove, "", Picture::kTranslate, kDigitMark},
    {Picture::kDigitRotate, "", Picture::kRotate, kDigitMark},
    {Picture::kDigitPointConvert, "cb D 1 1 3 3 ck W 1 2 12 10 120 -90"},
    {Picture::kDigitPointMove, "cs d E 0 0 5 5 n ck V 4 4 9 9"},
    {Picture::kDigitRollSew, "cb Q 1 5 7 0 14 5 Q 1 13 7 8 14 13 cr E 6 4 4 4"},
    {Picture::kDigitMerge, "", Picture::kPieceMerge, kDigitMark},

    {Picture::kMarkerInfo, "cb E 1 0 13 13 ck L 7 5 7 10 L 6 10 8 10 D 6 2 2 2"},
    {Picture::kPieceSetting, "cb G 2 1 10 1 12 13 2 13 cw L 4 4 9 4 L 4 7 10 7 L 4 10 10 10"},
    {Picture::kHandMark, "cb F 1 1 6 5 ck V 10 10 14 10 V 10 10 10 14 V 10 10 6 10 V 10 10 10 6"},
    {Picture::kGroupTransform, "cs d R 0 0 15 14 n cb F 2 2 4 4 F 8 7 5 5 ck W 3 4 9 8 330 120"},
    {Picture::kGrain, "cb R 0 2 15 10 ck V 7 7 2 7 V 8 7 13 7"},
    {Picture::kNest, "cb G 1 1 12 1 1 12 cg G 14 3 14 13 4 13"},
    {Picture::kOverlap, "cb R 1 1 8 8 cg R 6 5 8 8 cr F 6 5 3 4"},
    {Picture::kFillColour, "cy G 2 3 13 3 11 12 4 12 ck P 2 3 13 3 11 12 4 12 2 3"},
    {Picture::kPageDivision, "ck R 1 1 13 12 cs d L 5 1 5 13 L 10 1 10 13 L 1 7 14 7"},
    {Picture::kAutoMark, "cg G 3 1 3 13 13 7"},
    {Picture::kStopMark, "cr F 3 2 9 9"},
    {Picture::kTurnLeft1, "cb W 3 2 9 8 0 150 ck N 6 9 1"},
    {Picture::kTurnRight1, "cb W 3 2 9 8 180 -150 ck N 6 9 1"},
    {Picture::kTurnLeft5, "cb W 3 2 9 8 0 150 ck N 6 9 5"},
    {Picture::kTurnRight5, "cb W 3 2 9 8 180 -150 ck N 6 9 5"},
    {Picture::kTurnLeft45, "cb W 3 2 9 8 0 150 ck N 4 9 45"},
    {Picture::kTurnRight45, "cb W 3 2 9 8 180 -150 ck N 4 9 45"},
    {Picture::kTurnLeft90, "cb W 3 2 9 8 0 150 ck N 4 9 90"},
    {Picture::kTurnRight90, "cb W 3 2 9 8 180 -150 ck N 4 9 90"},
    {Picture::kTurnHalf, "cb W 3 2 9 8 0 180 ck N 2 9 180"},
    {Picture::kTurnLeftBy, "cb W 3 2 9 8 0 150 ck N 2 9 ..."},
    {Picture::kTurnRightBy, "cb W 3 2 9 8 180 -150 ck N 2 9 ..."},
    {Picture::kFlipUpDown, "cs d L 0 7 12 7 n cb G 2 1 10 1 6 5 ck P 2 13 10 13 6 9 2 13 cr V 13 3 13 11"},
    {Picture::kFlipLeftRight, "cs d L 7 0 7 10 n cb G 1 1 1 9 5 5 ck P 13 1 13 9 9 5 13 1 cr V 3 12 11 12"},
    {Picture::kMoveLeft, "cb G 1 7 7 1 7 4 14 4 14 10 7 10 7 13"},
    {Picture::kMoveRight, "cb G 14 7 8 1 8 4 1 4 1 10 8 10 8 13"},
    {Picture::kMoveUp, "cb G 7 0 1 6 4 6 4 14 10 14 10 6 13 6"},
    {Picture::kMoveDown, "cb G 7 14 1 8 4 8 4 0 10 0 10 8 13 8"},
    {Picture::kGridVisible, "cs L 0 4 15 4 L 0 9 15 9 L 4 0 4 14 L 9 0 9 14 ck R 0 0 15 14"},
    {Picture::kSnapTopLeft, "cb F 4 4 7 6 cr D 3 3 3 3", Picture::kGridVisible},
    {Picture::kSnapBottomLeft, "cb F 4 3 7 6 cr D 3 8 3 3", Picture::kGridVisible},
    {Picture::kSnapTopRight, "cb F 3 4 7 6 cr D 8 3 3 3", Picture::kGridVisible},
    {Picture::kSnapBottomRight, "cb F 3 3 7 6 cr D 8 8 3 3", Picture::kGridVisible},
};

// Returns the first match or null, so a later entry with the same picture is never reached.
const Drawing* FindDrawing(Picture picture) {
    const auto found = std::ranges::find(kDrawings, picture, &Drawing::picture);
    return found == std::end(kDrawings) ? nullptr : &*found;
}

// Any letter not listed gives an invalid QColor, which DrawText treats as a malformed text.
QColor Colour(char code) {
    switch (code) {
    case 'k': return QColor(30, 30, 30);
    case 'b': return QColor(31, 95, 191);
    case 'r': return QColor(198, 40, 40);
    case 'g': return QColor(46, 125, 50);
    case 'y': return QColor(242, 182, 50);
    case 's': return QColor(138, 138, 138);
    case 'w': return QColor(255, 255, 255);
    default: return QColor();
    }
}

// Three by five pixels each, rows top down, bit 2 the left column.
constexpr std::array<std::array<unsigned char, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

// A filled head of three pixels' length at tip, pointing along (dx, dy).
void ArrowHead(QPainter& painter, QPointF tip, double dx, double dy) {
    // Only the direction matters, so it is normalised. A zero-length direction has no heading and
    // draws nothing.
    const double length = std::hypot(dx, dy);
    if (length == 0) {
        return;
    }
    dx /= length;
    dy /= length;
    // The base centre is three units back from the tip and side is perpendicular, two units each
    // way, so the head is 3 long and 4 wide. Example: tip (7,1) with direction (0,-6) normalises
    // to (0,-1), giving back (7,4), side (2,0) and corners (9,4) and (5,4).
    const QPointF back(tip.x() - 3 * dx, tip.y() - 3 * dy);
    const QPointF side(-2 * dy, 2 * dx);
    const QPointF head[] = {tip, back + side, back - side};
    // The fill takes the pen's colour; the brush is cleared afterwards so later outlines stay
    // unfilled.
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(head, 3);
    painter.setBrush(Qt::NoBrush);
}

// The words of a drawing text, read one by one.
class Words {
public:
    explicit Words(std::string_view text) : m_text(text) {}
    // Skips spaces only, then returns the run up to the next space and leaves the position after
    // it. At the text's end it returns false and leaves word unchanged.
    bool Next(std::string_view& word) {
        while (m_at < m_text.size() && m_text[m_at] == ' ') {
            ++m_at;
        }
        if (m_at >= m_text.size()) {
            return false;
        }
        // find returns npos when no space follows; min clamps that to the text's length so the
        // last word is taken whole.
        const size_t end = std::min(m_text.find(' ', m_at), m_text.size());
        word = m_text.substr(m_at, end - m_at);
        m_at = end;
        return true;
    }
    // A word that is not wholly an integer (an operation letter, or "12x") restores the position.
    // That lets a variable-length list stop there and the word be read again as the next
    // operation.
    bool Number(int& value) {
        std::string_view word;
        const size_t at = m_at;
        if (!Next(word)) {
            return false;
        }
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size()) {
            m_at = at;
            return false;
        }
        return true;
    }
    template <size_t N>
    bool Numbers(std::array<int, N>& values) {
        // all_of stops at the first failure, leaving earlier values filled; every caller then
        // abandons the whole text.
        return std::ranges::all_of(values, [this](int& value) { return Number(value); });
    }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

// Returns false at the first unknown operation, wrong-length word or missing number, but keeps
// what was already painted. Colour and dash changes live in pen and last until the text ends.
bool DrawText(QPainter& painter, const char* text) {
    Words words(text);
    std::string_view word;
    QPen pen = painter.pen();
    while (words.Next(word)) {
        // Safe to take front: Next skips spaces, so a returned word is never empty.
        const char op = word.front();
        if (op == 'c') {
            // A colour word is exactly two letters, such as "cb"; "c" alone or "cbb" fails the
            // text.
            const QColor colour = word.size() == 2 ? Colour(word[1]) : QColor();
            if (!colour.isValid()) {
                return false;
            }
            pen.setColor(colour);
            painter.setPen(pen);
            continue;
        }
        // Every other operation is one letter, so a stray number where an operation is due fails
        // here.
        if (word.size() != 1) {
            return false;
        }
        std::array<int, 4> box{};
        switch (op) {
        case 'd':
        case 'n':
            // The dash pattern is in pen widths: two on, one off. 'n' returns to solid lines.
            pen.setStyle(op == 'd' ? Qt::CustomDashLine : Qt::SolidLine);
            if (op == 'd') {
                pen.setDashPattern({2, 1});
            }
            painter.setPen(pen);
            break;
        case 'L':
        case 'V': {
            if (!words.Numbers(box)) {
                return false;
            }
            painter.drawLine(QLineF(box[0], box[1], box[2], box[3]));
            if (op == 'V') {
                // The head sits on the end point and points from the start toward it.
                ArrowHead(painter, QPointF(box[2], box[3]), box[2] - box[0], box[3] - box[1]);
            }
            break;
        }
        case 'P':
        case 'G': {
            std::vector<QPointF> points;
            int x = 0;
            int y = 0;
            // Pairs are read until a word that is not a number; Number leaves that word for the
            // outer loop as the next operation. An odd count of numbers fails the text.
            while (words.Number(x)) {
                if (!words.Number(y)) {
                    return false;
                }
                points.emplace_back(x, y);
            }
            // Fewer than two points makes no line, so a single pair is rejected.
            if (points.size() < 2) {
                return false;
            }
            if (op == 'P') {
                painter.drawPolyline(points.data(), static_cast<int>(points.size()));
            } else {
                painter.setBrush(pen.color());
                painter.drawPolygon(points.data(), static_cast<int>(points.size()));
                painter.setBrush(Qt::NoBrush);
            }
            break;
        }
        case 'R':
        case 'E':
            if (!words.Numbers(box)) {
                return false;
            }
            if (op == 'R') {
                // With the half-pixel shift the stroke runs through pixel centres. R 1 1 12 12
                // outlines pixels 1 to 13 on each axis.
                painter.drawRect(QRectF(box[0], box[1], box[2], box[3]));
            } else {
                painter.drawEllipse(QRectF(box[0], box[1], box[2], box[3]));
            }
            break;
        case 'F':
        case 'D': {
            if (!words.Numbers(box)) {
                return false;
            }
            // Filled shapes cover the whole pixels of their box.
            const QRectF area(box[0] - 0.5, box[1] - 0.5, box[2] + 1, box[3] + 1);
            // Example: F 1 1 12 12 covers 0.5 to 13.5, which is pixels 1 to 13 after the shift,
            // the same pixels that R 1 1 12 12 strokes.
            if (op == 'F') {
                painter.fillRect(area, pen.color());
            } else {
                // The pen is dropped so no stroke spills outside the box, then restored for the
                // operations that follow.
                painter.setPen(Qt::NoPen);
                painter.setBrush(pen.color());
                painter.drawEllipse(area);
                painter.setBrush(Qt::NoBrush);
                painter.setPen(pen);
            }
            break;
        }
        case 'A':
        case 'W': {
            std::array<int, 6> arc{};
            if (!words.Numbers(arc)) {
                return false;
            }
            const QRectF rect(arc[0], arc[1], arc[2], arc[3]);
            // Qt takes sixteenths of a degree; positive spans run anticlockwise and negative ones
            // clockwise.
            painter.drawArc(rect, arc[4] * 16, arc[5] * 16);
            if (op == 'W') {
                // The tip is on the ellipse at the end angle, with y subtracted because screen y
                // grows downward. The tangent for anticlockwise travel is (-rx sin, -ry cos), and
                // turn reverses it for a negative span. Example: W 3 3 8 8 180 -180 ends at angle
                // 0 with centre (7,7), giving tip (11,7) and direction (0,4), pointing down.
                const double end = (arc[4] + arc[5]) * std::numbers::pi / 180;
                const double rx = rect.width() / 2;
                const double ry = rect.height() / 2;
                const double turn = arc[5] < 0 ? -1 : 1;
                const QPointF tip(rect.center().x() + rx * std::cos(end),
                                  rect.center().y() - ry * std::sin(end));
                ArrowHead(painter, tip, -rx * std::sin(end) * turn, -ry * std::cos(end) * turn);
            }
            break;
        }
        case 'Q': {
            std::array<int, 6> curve{};
            if (!words.Numbers(curve)) {
                return false;
            }
            // A quadratic from the first point to the last, pulled toward the middle pair.
            QPainterPath path(QPointF(curve[0], curve[1]));
            path.quadTo(curve[2], curve[3], curve[4], curve[5]);
            painter.drawPath(path);
            break;
        }
        // The point is the first digit's top-left pixel. Each digit takes 3 columns plus one gap,
        // and each dot takes one pixel plus a gap. "N 4 9 45" fills columns 4 to 6 and 8 to 10.
        case 'N': {
            std::array<int, 2> at{};
            std::string_view digits;
            if (!words.Numbers(at) || !words.Next(digits)) {
                return false;
            }
            int x = at[0];
            for (const char digit : digits) {
                if (digit == '.') {
                    // The dot covers row 4 of the digit cell, its bottom row.
                    painter.fillRect(QRectF(x - 0.5, at[1] + 3.5, 1, 1), pen.color());
                    x += 2;
                    continue;
                }
                // Only digits and dots are allowed; anything else, even a space inside the word,
                // cannot occur or fails.
                if (digit < '0' || digit > '9') {
                    return false;
                }
                const auto& rows = kDigits[static_cast<size_t>(digit - '0')];
                for (int row = 0; row < 5; ++row) {
                    for (int column = 0; column < 3; ++column) {
                        // 4 >> column tests bit 2 for the left column down to bit 0 for the right;
                        // a row value of 5 lights columns 0 and 2.
                        if (rows[static_cast<size_t>(row)] & (4 >> column)) {
                            painter.fillRect(QRectF(x + column - 0.5, at[1] + row - 0.5, 1, 1), pen.color());
                        }
                    }
                }
                x += 4;
            }
            break;
        }
        // Any other letter fails the text.
        default: return false;
        }
    }
    return true;
}
}  // namespace

// Linear search of the caller's table by command. The first entry wins, and an unlisted command
// gives kNone, for which Icon returns a null icon.
KToolbarPainter::Picture KToolbarPainter::Find(std::span<const Entry> table, unsigned command) {
    const auto found = std::ranges::find(table, command, &Entry::command);
    return found == table.end() ? Picture::kNone : found->picture;
}

bool KToolbarPainter::Draw(QPainter& painter, Picture picture) {
    const Drawing* drawing = FindDrawing(picture);
    if (!drawing) {
        return false;
    }
    // The lower picture is drawn whole, with its own save and restore, before this one. If it
    // fails, this picture's text is not drawn.
    if (drawing->beneath != Picture::kNone && !Draw(painter, drawing->beneath)) {
        return false;
    }
    // save and restore leave the caller's pen, brush, hints and transform as they were after Draw
    // returns.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Integer coordinates name pixel centres.
    painter.translate(0.5, 0.5);
    // Each picture starts from a one-unit ink pen with square caps and mitred joins, so line ends
    // reach their end pixels.
    painter.setPen(QPen(Colour('k'), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The mark is drawn only when the text succeeded and starts from the pen the text left.
    const bool drawn = DrawText(painter, drawing->text) && (!drawing->mark || DrawText(painter, drawing->mark));
    painter.restore();
    return drawn;
}

QImage KToolbarPainter::Image(Picture picture, int scale) {
    // Each grid pixel becomes scale by scale image pixels. Draw's result is ignored, so an unknown
    // picture gives a wholly transparent image.
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    Draw(painter, picture);
    return image;
}

namespace {

// The picture drawn at the first use of the icon, not when it is made: a
// program dresses every button of every bar at start, and the buttons of
// hidden bars may never show. Once drawn, the plain pixmap icon of the two
// scales answers, so a drawn button looks as it did.
class PictureIconEngine : public QIconEngine {
public:
    explicit PictureIconEngine(Picture picture) : m_picture(picture) {}

    // Every override answers from the drawn icon, so no image is made until Qt first paints or
    // asks for a size.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Asked at device pixel ratio 1.0; the stored scale-2 pixmap serves larger sizes.
        return Drawn().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Drawn().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("KToolbarPainter"); }
    // The copy carries m_drawn too, so cloning an engine that has already drawn does not draw
    // again.
    QIconEngine* clone() const override { return new PictureIconEngine(*this); }
    // Always non-null, so Qt shows the icon as present before anything is drawn.
    bool isNull() override { return false; }

private:
    // Draws once: the scale 1 and scale 2 images go into one QIcon, which picks the pixmap that
    // best fits each size asked.
    const QIcon& Drawn() {
        if (m_drawn.isNull()) {
            for (const int scale : {1, 2}) {
                m_drawn.addPixmap(QPixmap::fromImage(KToolbarPainter::Image(m_picture, scale)));
            }
        }
        return m_drawn;
    }

    Picture m_picture;
    QIcon m_drawn;
};

}  // namespace

QIcon KToolbarPainter::Icon(Picture picture) {
    // kNone gives a null icon rather than an engine that could never draw.
    if (picture == Picture::kNone) {
        return QIcon();
    }
    return QIcon(new PictureIconEngine(picture));
}

// Sets the icon text, tooltip and status tip to the given name, with no mnemonic stripping.
void KToolbarPainter::Dress(QAction& action, Picture picture, const QString& name) {
    action.setIcon(Icon(picture));
    action.setIconText(name);
    action.setToolTip(name);
    action.setStatusTip(name);
}

void KToolbarPainter::Dress(QAction& action, Picture picture) {
    action.setIcon(Icon(picture));
    // The lambda holds action by reference. With the action as the connection's context, the
    // connection ends when the action is destroyed.
    const auto follow = [&action] {
        const QString name = NameOf(action.text());
        // Setting the same texts again emits no change, so this ends.
        action.setToolTip(name);
        action.setStatusTip(name);
    };
    // Run once now for the current text, then again on every change of the action.
    follow();
    QObject::connect(&action, &QAction::changed, &action, follow);
}

QString KToolbarPainter::NameOf(const QString& text) {
    // "(&N)" goes, "&x" is x, "&&" a plain ampersand.
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&(.)"));
    // Example: "Save (&S)..." loses "(&S)" and the dots and is trimmed to "Save"; "&Open" becomes
    // "Open"; "A&&B" becomes "A&B".
    QString name = text;
    name.replace(mnemonic, QStringLiteral("\\1"));
    // Trailing dots of a menu text, as in "Open...", are dropped before trimming.
    while (name.endsWith(QLatin1Char('.'))) {
        name.chop(1);
    }
    return name.trimmed();
}
