/*
 * Builds the one seed of the grading-record fuzzer and writes it to gradingrecord/grading. The
 * bytes are a version byte, the sample tables, a seam record and grading data, in the order the
 * fuzzer reads them. The seam entries and the graded point, line and frame refer to the first
 * point and first chain found in the sample tables. The grading data also carries two size pieces,
 * one of them hemmed with two nested pieces.
 */
#include "gradingseeds.h"

#include <fstream>
#include <memory>
#include <string>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/testing/ksampletables.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/ksewdata.h"
#include "platform/file/kfile.h"

namespace {

// The sample tables' objects by kind: the first point and the first chain.
KPoint* FirstPoint(KReadData& data) {
    // Returns the first match in table order, or nullptr when no object matches.
    for (int i = 0; i < data.GetObjectSize(); ++i) {
        if (auto* point = dynamic_cast<KPoint*>(data.GetAtObject(i))) {
            return point;
        }
    }
    return nullptr;
}

KPolyline* FirstChain(KReadData& data) {
    for (int i = 0; i < data.GetObjectSize(); ++i) {
        if (auto* chain = dynamic_cast<KPolyline*>(data.GetAtObject(i))) {
            return chain;
        }
    }
    return nullptr;
}

// Builds a 40 by 40 square piece for one size, with a SiliuLine segment, one outer flag, a text
// holding the size name and one point. When hem is set, it also holds two unhemmed copies of
// itself, so the nesting goes one level deep.
std::unique_ptr<KMarkEnding> Piece(const std::string& size, bool hem) {
    auto piece = std::make_unique<KMarkEnding>();
    piece->SetName("前片");
    piece->SetSizeName(size);
    piece->GetCleanOutline().m_x = {0, 40, 40, 0};
    piece->GetCleanOutline().m_y = {0, 0, 40, 40};
    piece->GetSiliuLine().AddSegment(20, 5, 20, 35);
    auto notch = std::make_unique<KComline>();
    notch->AddSegment(0, 20, 3, 20);
    piece->AddOuterFlag(std::move(notch));
    auto text = std::make_unique<KText>();
    text->SetText(size);
    piece->AddText(std::move(text));
    piece->AddUnite(std::make_unique<KPoint>(1, 1));
    if (hem) {
        piece->SetHem(true);
        piece->SetMarkingEnding1(Piece(size, false));
        piece->SetMarkingEnding2(Piece(size, false));
    }
    return piece;
}

}  // namespace

bool WriteGradingSeeds(const std::filesystem::path& folder) {
    const std::filesystem::path target = folder / "gradingrecord";
    std::filesystem::create_directories(target);
    KSampleTables tables;
    KReadData& data = tables.GetReadData();
    data.SetVersion(11);
    KPoint* point = FirstPoint(data);
    KPolyline* chain = FirstChain(data);

    KSewData sew;
    // Each seam entry pairs the table point with stranger, a local point that is not in the sample
    // tables.
    KPoint stranger;
    sew.Add(point, &stranger, 0, kSewTypeCleanVert, "10", "2", kSewTypeParallelogram, "A+1", "3", 0);
    sew.Add(point, &stranger, 1, kSewTypeNormal, "0", "", kSewTypeNormal, "0", "", 1);

    KMarkData marks;
    marks.SetBasePoint(point);
    auto graded = std::make_unique<KMPointData>();
    graded->SetPoint(point);
    graded->SetPolylineEx1(chain);
    graded->GetDataX()->SetData("A");
    // The list is made before the three AddDataList entries are added to it.
    graded->CreateDataList();
    graded->AddDataList(1, -1);
    graded->AddDataList(2, 0);
    graded->AddDataList(0, 3);
    marks.AddMPointData(std::move(graded));
    auto line = std::make_unique<KMLineData>();
    line->SetPoint2(KPoint(30, 30));
    marks.AddMLineData(std::move(line));
    auto frame = std::make_unique<KMFrameData>();
    frame->SetPoint(point, point);
    marks.AddMFrameData(std::move(frame));
    // One hemmed piece of size M and one plain piece of size L.
    marks.AddMarkEnding(Piece("M", true));
    marks.AddMarkEnding(Piece("L", false));

    KFile file;
    // The fuzzer maps a first byte b to version 2 + b % 10, so 9 gives 2 + 9 = 11, the version set
    // on the tables above.
    const uint8_t version = 11 - 2;  // the fuzzer reads 2 + byte % 10
    file.WriteBytes(&version, 1);
    file.WriteBytes(tables.Bytes());
    // The fuzzer loads the seam record before the grading record, so they are saved in that order.
    sew.Save(&file, &data);
    marks.Save(&file, &data);
    std::ofstream out(target / "grading", std::ios::binary | std::ios::trunc);
    out.write(file.Bytes().data(), static_cast<std::streamsize>(file.Bytes().size()));
    // The result is the output stream's state after the write.
    return static_cast<bool>(out);
}
