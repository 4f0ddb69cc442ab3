// Writes the seed corpus of the fuzz targets: valid records made by the
// project's own writers, one folder per target under the folder given.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "core/draw/shape/kishape.h"
#include "core/draw/shape/kshape_box.h"
#include "core/draw/shape/kshape_ellipse.h"
#include "core/draw/shape/kshape_line.h"
#include "core/draw/shape/kshape_point.h"
#include "core/draw/shape/kshape_polygon.h"
#include "core/draw/shape/kshape_polyline.h"
#include "core/draw/shape/kshapetable.h"
#include "core/draw/style/klinepropertytable.h"
#include "core/draw/style/ksurfaceproperty.h"
#include "core/draw/style/ktextproperty.h"
#include "core/model/registry/ksystemvariable.h"
#include "platform/file/kfile.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/testing/koldsizetableblock.h"
#include "core/testing/ksampletables.h"
#include "core/draw/bitmap/kbmpcodec.h"
#include "core/model/excel/kworkbook.h"
#include "core/model/phrase/kwisedatatable.h"
#include "core/model/phrase/kwisewordtable.h"

namespace {

// Makes the folder and any missing parents first; create_directories throws rather than returning
// false when it fails. The file is then replaced whole, and the result is the stream's state after
// the write, so a failed open or write gives false.
bool WriteSeed(const std::filesystem::path& folder, const std::string& name,
               const std::string& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Two shapes that together use the six entity kinds included here (line, polyline, point, box,
// ellipse and polygon), so the block and text writers emit a record of each.
std::unique_ptr<KShapeTable> ShapeSeed() {
    auto table = std::make_unique<KShapeTable>();
    auto arrow = std::make_unique<KIShape>();
    arrow->SetName("箭头");
    arrow->SetMemo("arrow, pointing right");
    // The centre is half the size, 10 by 5 for a 20 by 10 shape; the second shape follows the same
    // rule with 8 by 8 for 16 by 16.
    arrow->SetSize(20, 10);
    arrow->SetCenter(10, 5);
    auto line = std::make_unique<KShape_line>();
    line->GetCorners() = {0, 5, 20, 5};
    line->SetPen(0, 2, 0x0000FF);
    arrow->AddEntity(std::move(line));
    auto head = std::make_unique<KShape_Polyline>();
    head->GetVertices().Add(14, 0);
    head->GetVertices().Add(20, 5);
    head->GetVertices().Add(14, 10);
    arrow->AddEntity(std::move(head));
    table->AddShape(std::move(arrow));

    auto mark = std::make_unique<KIShape>();
    mark->SetName("mark");
    mark->SetSize(16, 16);
    mark->SetCenter(8, 8);
    auto point = std::make_unique<KShape_point>();
    point->SetPoint(8, 8);
    mark->AddEntity(std::move(point));
    auto box = std::make_unique<KShape_box>();
    box->GetCorners() = {0, 0, 16, 16};
    box->SetBrush(3, 4);
    mark->AddEntity(std::move(box));
    auto ring = std::make_unique<KShape_ellipse>();
    ring->GetCorners() = {2, 2, 14, 14};
    mark->AddEntity(std::move(ring));
    auto star = std::make_unique<KShape_Polygon>();
    star->GetVertices().Add(8, 0);
    star->GetVertices().Add(16, 16);
    star->GetVertices().Add(0, 6);
    mark->AddEntity(std::move(star));
    table->AddShape(std::move(mark));
    return table;
}

std::string SizeTableSeed() {
    KSizeTable table;
    table.SetTableName("女装");
    table.SetTableMemo("chest and waist");
    KSizeGroup& group = table.GetSizeGroup();
    group.AddCol(KSizeCol("S"));
    group.AddCol(KSizeCol("M"));
    group.AddRow(KSizeRow("胸围"));
    group.AddRow(KSizeRow("腰围"));
    group.SetData(0L, 0L, "84");
    group.SetData(0L, 1L, "88");
    group.SetData(1L, 0L, "66");
    // A value holding a double quote, so the corpus has a cell with that character.
    group.SetData(1L, 1L, "12\"3/8");
    // Selects the second column, so the stored current column is not zero.
    group.SetCurrCol(1);
    KFile file;
    table.Save(&file);
    return file.Bytes();
}

// The fifteen standard line styles as the table block stores them.
std::string LineStyleSeed() {
    KLinePropertyTable table;
    // Stores an explicit selection, index 3, in the seed.
    table.SetSelectLineProp(3);
    KFile file;
    table.Save(&file);
    return file.Bytes();
}

}  // namespace

// Seeds of the bitmap, workbook and phrase-file readers: a BMP of every
// depth, a small workbook and one file of each phrase format.
bool WriteExchangeSeeds(const std::filesystem::path& root) {
    // A width of 5 leaves rows needing BMP's four-byte padding at every depth but 32. Red steps by
    // 60 with x and green by 100 with y, so all 15 pixels differ and every value stays within 0 to
    // 255.
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            image.setPixel(x, y, qRgb(x * 60, y * 100, 200));
        }
    }
    bool ok = true;
    // Once ok is false, each later ok && expression stops before its Encode or WriteSeed call, so
    // nothing more is written after the first failure while the loop still runs to its end.
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        std::string info, pixels;
        ok = ok && KBmpCodec::Encode(image, bits, 3780, 3780, info, pixels) &&
             WriteSeed(root / "bitmap", "depth" + std::to_string(bits) + ".bmp", KBmpCodec::FileBytes(info, pixels));
        // The other layouts the reader takes: rows stored top-down; 16 and 32
        // bits without masks; a colour table shorter than the depth allows.
        KBmpCodec::Header h = KBmpCodec::ReadHeader(info);
        // The bytes after the fixed information header: the colour table, or the masks at 16 and
        // 32 bits.
        std::string table = info.substr(KBmpCodec::kInfoHeaderSize);
        // A negative height marks rows stored top-down; the pixel bytes are reused unchanged, so
        // this seed is the first one flipped vertically.
        h.height = -h.height;
        ok = ok && WriteSeed(root / "bitmap", "topdown" + std::to_string(bits) + ".bmp",
                             KBmpCodec::FileBytes(KBmpCodec::HeaderBytes(h) + table, pixels));
        // Restores the height, so the variant below is stored bottom-up again.
        h.height = -h.height;
        if (bits == 16 || bits == 32) {
            // With plain compression the masks are not used, so the bytes that held them are
            // dropped.
            h.compression = KBmpCodec::kPlainCompression;
            table.clear();
        } else if (bits == 4 || bits == 8) {
            // Three used colours of four bytes each, so the table is cut to 12 bytes.
            h.clrUsed = 3;
            table.resize(3 * 4);
        } else {
            // Depths 1 and 24 have no variant, so nothing more is written for them.
            continue;
        }
        ok = ok && WriteSeed(root / "bitmap", "variant" + std::to_string(bits) + ".bmp",
                             KBmpCodec::FileBytes(KBmpCodec::HeaderBytes(h) + table, pixels));
    }
    KWorkbook book;
    KWorksheet sheet;
    sheet.name = "Sheet1";
    sheet.cells[{1, 2}].text = "S";
    sheet.cells[{2, 1}].text = "胸围";
    sheet.cells[{2, 2}] = {true, 88.5, {}};
    sheet.merges.push_back({3, 1, 3, 2});
    sheet.alignments[{1, 2}] = -4108;
    sheet.alignments[{4, 4}] = -4152;  // a blank cell with its alignment
    book.Sheets().push_back(sheet);
    const std::filesystem::path workbook = root / "workbook" / "sizes.xlsx";
    // Write takes a path rather than bytes, so the folder is made here instead of by WriteSeed.
    std::filesystem::create_directories(workbook.parent_path());
    ok = ok && book.Write(workbook.string());
    KWiseWordTable words;
    KWiseDataTable pairs;
    std::string wordText, pairText;
    // Each phrase seed is what Save writes after loading a small sample, so the file is in the
    // writer's own form; a failed Load or Save stops the chain.
    ok = ok && words.Load(std::string("[\xC3\xE6\xC1\xCF]\r\ncotton\r\n[]\r\n")) && words.Save(wordText) &&
         pairs.Load(std::string("[seam]\r\n12.50,3;\r\n1,2;\r\n")) && pairs.Save(pairText) &&
         WriteSeed(root / "phrase", "word.txt", wordText) && WriteSeed(root / "phrase", "pdata.txt", pairText);
    return ok;
}

int main(int argc, char** argv) {
    // Exactly one argument, the root folder: the exit code is 2 for wrong usage, 1 when any seed
    // failed and 0 otherwise.
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <seed folder>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    auto shapes = ShapeSeed();
    KFile block;
    shapes->Save(&block);
    std::string text;
    shapes->SaveText(text);
    // Both size-table seeds come from the same table; the second is its block passed through
    // OldSizeTableBlock.
    bool ok = WriteSeed(root / "shapeblock", "shapes", block.Bytes()) &&
              WriteSeed(root / "shapetext", "Shape.txt", text) &&
              WriteSeed(root / "sizetable", "sizes", SizeTableSeed()) &&
              WriteSeed(root / "sizetable", "sizes-old", OldSizeTableBlock(SizeTableSeed())) &&
              WriteSeed(root / "linestyletable", "styles", LineStyleSeed());
    KTextProperty textStyle;
    // A face other than the one the constructor sets, so the seed's face bytes differ from those
    // of a new style.
    textStyle.SetFaceName("黑体");
    KFile textStyleFile;
    textStyle.Save(&textStyleFile);
    KSurfaceProperty surfaceStyle;
    surfaceStyle.SetColor(0x00FF8040);
    // The same name as the arrow shape of ShapeSeed.
    surfaceStyle.SetShapeName("箭头");
    KFile surfaceStyleFile;
    surfaceStyle.Save(&surfaceStyleFile);
    KSystemVariable header;
    header.SetVersion(3);
    KFile headerFile;
    header.Save(&headerFile);
    // The shape text is written a second time for the target that reads it through the disk.
    ok = ok && WriteSeed(root / "shapetextfile", "Shape.txt", text) &&
         WriteSeed(root / "textproperty", "style", textStyleFile.Bytes()) &&
         WriteSeed(root / "surfaceproperty", "style", surfaceStyleFile.Bytes()) &&
         WriteSeed(root / "systemvariable", "header", headerFile.Bytes());
    KSampleTables sample;
    // Each named seed of the sample tables becomes one file in the object-table folder.
    for (const auto& [name, bytes] : sample.Seeds()) {
        ok = ok && WriteSeed(root / "objecttable", name, bytes);
    }
    // The exchange seeds are written only when every earlier seed succeeded.
    ok = ok && WriteExchangeSeeds(root);
    return ok ? 0 : 1;
}
