#pragma once

#include <memory>
#include <string>

class KFrame;
class KObject;
class KOutlineSource;
class KPattern;
class KPoint;
class KPolygon;
class KSource;
struct KNewCurve;

// A new pattern piece as every piece tool builds it, from the current frame
// (a piece, or the design frame the user traces in) to the layer:
//
//     KNewPiece piece("剪切", KDocument::GetCurrFrame());
//     piece.Append(corner);                       // a document point
//     piece.Append(piece.AddPoint(std::move(p), std::move(rule)));
//     piece.Append(piece.AddCurve(CreatePartLinkCopyCurve(...)));
//     piece.Close();
//     piece.Finish(KNewPiece::kComputeOutline | KNewPiece::kStraightLines);
//     KPattern* made = piece.AddToLayer();
//
// The hidden clean outline and its outline rule are made first; the piece
// takes the frame's top frame, the current piece as parent (unless told
// otherwise), the document's data frame (which owns whatever is added to the
// piece from then on) and, from a piece, its place moved 50 mm right and
// down.
class KNewPiece {
public:
    // What Finish does beyond closing the rule.
    enum Finishing : unsigned {
        kNothing = 0,
        // The outline rule computed and its direction normalised.
        kComputeOutline = 1,
        // A ruled line along every edge between two point elements.
        kStraightLines = 2,
        // Every element of the outline listed in the piece as well (points
        // and curves of other frames included).
        kListElements = 4,
    };
    // Offset of a new piece from the piece it was made from, millimetres.
    static constexpr double kOffset = 50.0;

    // A piece named `name`; `withParent` false gives it no parent frame.
    KNewPiece(const std::string& name, KFrame* current, bool withParent = true);
    ~KNewPiece();
    KNewPiece(const KNewPiece&) = delete;
    KNewPiece& operator=(const KNewPiece&) = delete;

    KPattern* Piece() const { return m_piece.get(); }
    KOutlineSource* Rule() const { return m_rule.get(); }
    KPolygon* Outline() const { return m_outline.get(); }

    // An element appended to the outline rule (null keeps a place).
    void Append(KObject* element);
    // A new point with its rule added to the piece; the point.
    KPoint* AddPoint(std::unique_ptr<KPoint> point, std::unique_ptr<KSource> rule);
    // A new curve with its rule added to the piece; the curve.
    KObject* AddCurve(KNewCurve curve);
    // Appends the first element again.
    void Close();
    // Drops adjacent repeats of the rule's elements; then, as asked, computes
    // and normalises the outline, lists the elements in the piece and lines
    // the straight edges; then adds the polygon and the rule to the piece.
    void Finish(unsigned finishing);
    // The piece into the document's layer (it becomes the current frame when
    // "新裁片置顶" is set and `mayBecomeCurrent`); the piece.
    KPattern* AddToLayer(bool mayBecomeCurrent = true);

private:
    std::unique_ptr<KPolygon> m_outline;
    std::unique_ptr<KOutlineSource> m_rule;
    std::unique_ptr<KPattern> m_piece;
};
