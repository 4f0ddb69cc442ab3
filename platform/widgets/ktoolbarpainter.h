#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include <span>

class QAction;
class QPainter;

// The pictures of the programs' toolbar buttons, drawn by the suite itself on
// the 16 by 15 pixel grid of a button. A picture stands for what a button
// does, so programs showing the same thing share it; each program maps its
// command ids to pictures with a table of its own.
class KToolbarPainter {
public:
    enum class Picture : unsigned char {
        kNone,
        // Files, editing and the view.
        kNew, kOpen, kSave, kUndo, kRedo, kZoom, kZoomAll, kIllusion, kPan, kSelect, kDelete,
        kText, kImport, kOverview,
        // Drafting.
        kRectangle, kRulerLeft, kRulerRight, kPen, kSetSquare, kCombinedRuler, kCompass,
        kProtractor, kCrossRuler, kParallelCurve, kMeasureData,
        // Transforms of the drafting.
        kMirror, kSymmetry, kTranslate, kRotate, kCombinedTransform,
        // Pieces and grading.
        kScissors, kSplit, kFanSpread, kEqualSpread, kMidSpread, kFold, kPieceMirror, kPieceMerge,
        kDartTransfer, kDart, kCurvedDart, kPleat, kMark, kSeamAllowance, kGrade, kGradeViewer,
        kPieceMeasure, kAddSymbol, kFixDart, kFixPleat, kFixCurve, kPartJoin,
        // Digitized layers and points.
        kDigitCompare, kDigitFromPoints, kDigitMirror, kDigitSymmetry, kDigitMove, kDigitRotate,
        kDigitPointConvert, kDigitPointMove, kDigitRollSew, kDigitMerge,
        // Marker making.
        kMarkerInfo, kPieceSetting, kHandMark, kGroupTransform, kGrain, kNest, kOverlap,
        kFillColour, kPageDivision, kAutoMark, kStopMark,
        kTurnLeft1, kTurnRight1, kTurnLeft5, kTurnRight5, kTurnLeft45, kTurnRight45, kTurnLeft90,
        kTurnRight90, kTurnHalf, kTurnLeftBy, kTurnRightBy, kFlipUpDown, kFlipLeftRight,
        kMoveLeft, kMoveRight, kMoveUp, kMoveDown, kGridVisible, kSnapTopLeft, kSnapBottomLeft,
        kSnapTopRight, kSnapBottomRight,
        kCount
    };
    struct Entry {
        unsigned command;
        Picture picture;
    };

    static constexpr int kWidth = 16;
    static constexpr int kHeight = 15;

    // The picture of a command in a program's table; kNone where it has none.
    static Picture Find(std::span<const Entry> table, unsigned command);
    // Draws the picture on the button grid (scale the painter for larger
    // sizes); false where its drawing text is malformed, a fault of the
    // painter's own table.
    static bool Draw(QPainter& painter, Picture picture);
    // The picture on a transparent image, scale times the grid.
    static QImage Image(Picture picture, int scale = 1);
    static QIcon Icon(Picture picture);
    // The button shows the picture; its name stays the tooltip and the
    // status-bar prompt. Without a picture the button keeps its name as text.
    static void Dress(QAction& action, Picture picture, const QString& name);
    // The same, the name following the action's text wherever it is set
    // later, without its mnemonic and trailing dots.
    static void Dress(QAction& action, Picture picture);
    static QString NameOf(const QString& text);
};
