#pragma once

#include <memory>
#include <string>

#include "marker/model/layer/kmlayer.h"
#include "marker/testing/kmsamplepieces.h"

// A marker for the file tests and fuzz seeds: two beds; the first with a
// striped fabric, split lines, a file of two sizes (one with hem variants),
// placed copies of both, a piece cut into two groups and a back bed.
namespace kmsample {

inline std::unique_ptr<KMBed> SampleBed(const std::string& name, bool withBack) {
    auto bed = std::make_unique<KMBed>();
    bed->GetBedInfo().SetName(name);
    bed->GetMaterial().SetStrip(30, 40);
    bed->GetMaterial().AddXSubStrip(5);
    bed->GetMaterial().AddXSubColor(0xFF);
    bed->GetMaterial().SetGramWeight(200);
    bed->GetSplitGrid().AddXSplit(500);
    bed->GetSplitGrid().AddYSplit(100);
    auto file = std::make_unique<KMFile>();
    file->SetName("衬衫");
    file->SetFileID(1);
    auto group = std::make_unique<KMPatternGroup>();
    group->SetName("面");
    auto pattern = std::make_unique<KMPattern>();
    pattern->SetName("前片");
    auto small = HemPiece();
    small->SetSizeName("S");
    pattern->Add(std::move(small));
    auto medium = Piece("前片", 0, 0, 44000, 32000);
    medium->SetSizeName("M");
    pattern->Add(std::move(medium));
    group->Add(std::move(pattern));
    file->Add(std::move(group));
    bed->AddFile(std::move(file));
    for (int k = 0; k < 2; ++k) {
        auto placed = std::make_unique<KMArrange>();
        placed->SetSrcMarkEnding(bed->FindFMarkEnding(k));
        placed->Add(std::make_unique<KMMarkEnding>(*bed->FindFMarkEnding(k)));
        placed->_Move(60000 * k, 0);
        placed->_InitRect();
        bed->AddArrange(std::move(placed));
    }
    for (int part = 0; part < 2; ++part) {
        auto half = std::make_unique<KMArrange>();
        half->SetSrcMarkEnding(bed->FindFMarkEnding(1));
        half->SetUUID(46000.5);
        half->SetPATLeft(false);
        half->Add(Piece("前片", 200000 + 30000 * part, 0, 22000, 32000));
        bed->AddArrange(std::move(half));
    }
    // A group whose source is not among the bed's pieces.
    auto orphan = std::make_unique<KMArrange>();
    orphan->Add(Piece("孤", 0, 50000, 1000, 1000));
    bed->AddArrange(std::move(orphan));
    bed->FillSuitN();
    bed->FillArrangeInfo();
    if (withBack) bed->SetBackBed(SampleBed("背景", false));
    return bed;
}

inline std::unique_ptr<KMLayer> SampleLayer() {
    auto layer = std::make_unique<KMLayer>();
    layer->Add(SampleBed("床一", true));
    layer->Add(SampleBed("床二", false));
    layer->SetSelBed(1);
    layer->SetTRANS180(1);
    return layer;
}

}  // namespace kmsample
