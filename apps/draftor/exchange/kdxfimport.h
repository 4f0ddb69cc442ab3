#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "apps/draftor/exchange/kdxfdocument.h"

class KImportPiece;
class KLayer;
class KObject;
class KPattern;
class KPoint;
class KPolyline;
class KOutlineSource;

// Pieces of a DXF or BDXF file rebuilt as parametric pieces of a layer: the
// cut line (or the sew line) as the outline, a chain of curves between turn
// points, the other lines as mark lines, drill holes and notches as marks,
// grade points with their rules as point grading over the size columns.
namespace KDxfImport {

inline constexpr const char* kCaption = "DXF倒入";
inline constexpr const char* kNotCreatable = "文件对象创建失败!";
inline constexpr const char* kLoadFailed = "DXF文件倒入失败!";
inline constexpr long kNewGroupColour = 0x800000;
inline constexpr double kCloseToEnd = 0.5;
inline constexpr double kFlatTolerance = 0.5;
inline constexpr double kFlatStep = 0.02;
inline constexpr size_t kMostFreeVertices = 7;

// True after the pieces were added (one undo snapshot first); false after
// one of the two messages, with the layer unchanged.
bool ImportDxf(const std::string& path, KLayer* layer);

// The layer side of the import, on what was read.
void AddDxfSizes(const KDxfDocumentData& document, KLayer& layer);
void AddDxfGroups(const KDxfDocumentData& document, KLayer& layer);

// The points of one piece, found by exact coordinates.
class PointIndex {
public:
    KPoint* Find(double x, double y) const;
    void Add(KPoint* point);

private:
    std::map<std::pair<double, double>, KPoint*> m_points;
};

// What a piece is built of, in the order it is added to the piece.
struct PieceParts {
    std::vector<KPoint*> points;   // key, grade and extra-line points
    std::vector<KPoint*> objects;  // hidden free curve points
    std::vector<KPolyline*> outline, sew, internal;
    PointIndex index;              // the points list
    PointIndex all;                // every point of the piece
};

KPattern* NewPatternFromDxf(KImportPiece& piece, const KDxfPieceData& data);
void AddPatternToGroup(KLayer& layer, KPattern* pattern, const std::string& groupName);
void BuildDxfOutlines(KImportPiece& piece, const KDxfPieceData& data, PieceParts& parts);
std::vector<KPolyline*> BuildDxfCurve(KImportPiece& piece, const KDxfPieceData& data, const KDxfLine& line,
                                      KOutlineSource* outline, PieceParts& parts);
void AddDxfMarks(KImportPiece& piece, const KDxfPieceData& data, PieceParts& parts);
void AddDxfGrading(KImportPiece& piece, const KDxfDocumentData& document, const KDxfPieceData& data,
                   PieceParts& parts);

}  // namespace KDxfImport
