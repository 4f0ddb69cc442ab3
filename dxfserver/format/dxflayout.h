#pragma once

// The layers and field texts of the component's DXF layout. BDXF adds the
// size table block, the rule names of grade points and the file's groups.
namespace DxfLayout {

constexpr int kPlainLayer = 0;  // entities without a role
constexpr int kFieldLayer = 1;  // field texts; the cut line too
constexpr int kCutLayer = 1;
constexpr int kTurnLayer = 2;
constexpr int kGradeLayer = 3;
constexpr int kNotchLayer = 4;
constexpr int kMirrorLayer = 6;
constexpr int kGrainLayer = 7;
constexpr int kInternalLayer = 8;
constexpr int kDrillLayer = 13;
constexpr int kSewLayer = 14;
constexpr int kTextLayer = 15;

constexpr double kFieldHeight = 8.0;

// File texts outside the blocks.
constexpr const char* kStyleName = "Style Name: ";
constexpr const char* kSampleSize = "Sample Size: ";
constexpr const char* kUnits = "Units: ";
constexpr const char* kText1 = "Text1: ";
constexpr const char* kText2 = "Text2: ";
constexpr const char* kTag = "Tag: ";
constexpr const char* kGroup = "Group: ";

// Piece texts in a piece's block.
constexpr const char* kPieceName = "Piece Name: ";
constexpr const char* kFullName = "Full Name: ";
constexpr const char* kSize = "Size: ";
constexpr const char* kQuantity = "Quantity: ";
constexpr const char* kCategory = "Category: ";
constexpr const char* kValues = "Values: ";

// The size table block of BDXF.
constexpr const char* kSizeTableBlock = "SIZETABLE";
constexpr const char* kName = "Name: ";
constexpr const char* kMode = "Mode: ";
constexpr const char* kRule = "Rule: ";
constexpr const char* kGradeRule = "# ";

constexpr const char* kPieceBlockPrefix = "PIECE";

}  // namespace DxfLayout
