// Every rule of the rule library, in each of its forms, through the pattern
// file and the chained factory a program installs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/testing/installed_factory.h"
#include "pattern/file/kpnamespace.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"
#include "rules/library/ksnamespace.h"
#include "rules/testing/klibrarytables.h"

namespace {

// Where a rule's destination stands: a point's place, a label's points and
// text, a measurement's value.
std::pair<std::vector<double>, std::string> Where(const KObject* dest) {
    if (const auto* point = dynamic_cast<const KPoint*>(dest)) {
        return {{point->x, point->y}, ""};
    }
    if (const auto* label = dynamic_cast<const KFormula*>(dest)) {
        double x[3], y[3];
        label->GetDefiningPoints(x, y);
        return {{x[0], y[0], x[1], y[1], x[2], y[2]}, label->GetFormulaText()};
    }
    if (const auto* measure = dynamic_cast<const KMeasureData*>(dest)) {
        return {{measure->GetData().GetValue()}, ""};
    }
    return {{}, "?"};
}

// The library's drawing put into a layer: everything goes in through a
// design frame linked to the data frame, which then owns it.
void FillLayer(KLayer& layer) {
    KLibraryTables library;
    KOwnedTables tables = std::move(library.GetTables());
    auto frame = std::make_unique<KFrame>();
    frame->SetName("结构");
    KFrame* design = frame.get();
    layer.AddFrame(std::move(frame));
    for (const auto& object : tables.objects) {
        design->AddObject(object.get());
    }
    for (const auto& value : tables.values) {
        design->AddData(dynamic_cast<KData*>(value.get()));
    }
    for (const auto& rule : tables.rules) {
        design->AddSource(rule.get());
    }
    layer.Adopt(std::move(tables));
    // A load selects the first design frame when none was; selecting it here
    // lets the second save match the first byte for byte.
    layer.SetSelFrame(design);
}

std::string Saved(const KLayer& layer) {
    KFile file;
    EXPECT_EQ(layer.Save(&file), 1);
    return file.Bytes();
}

// Keeps the process-wide header as it was: a save seals its password.
class KLibraryFileTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = *KGlobalData::GetSysVariable(); }
    void TearDown() override { *KGlobalData::GetSysVariable() = m_saved; }

private:
    KSystemVariable m_saved;
};

TEST_F(KLibraryFileTest, EveryLibraryRuleSurvivesThePatternFile) {
    KChainNameSpace chain;
    chain.AddNameSpace(std::make_unique<KPNameSpace>());
    chain.AddNameSpace(std::make_unique<KSNameSpace>());
    InstalledFactory installed(&chain);

    KLayer original;
    FillLayer(original);
    // Twice, so rules that write to their parents have settled.
    original.CreateAll(nullptr);
    original.CreateAll(nullptr);
    const KFrame& before = *original.GetDataFrame();
    ASSERT_GT(before.GetSourceCount(), 100);
    const std::string bytes = Saved(original);

    KLayer loaded;
    KFile in(bytes);
    ASSERT_EQ(loaded.Load(&in), 1);
    const KFrame& after = *loaded.GetDataFrame();
    ASSERT_EQ(after.GetSourceCount(), before.GetSourceCount());
    ASSERT_EQ(loaded.GetFrameCount(), 1);
    EXPECT_EQ(loaded.GetAtFrame(0)->GetPointCount(), original.GetAtFrame(0)->GetPointCount());
    // No rule was skipped: the loaded tables hold no empty place.
    KReadData collected;
    loaded.Collect(&collected);
    ASSERT_EQ(collected.GetSourceSize(), before.GetSourceCount());
    for (int i = 0; i < collected.GetSourceSize(); ++i) {
        ASSERT_NE(collected.GetAtSource(i), nullptr) << i;
    }

    for (int i = 0; i < before.GetSourceCount(); ++i) {
        const KSource& was = *before.GetAtSource(i);
        const KSource* is = after.GetAtSource(i);
        ASSERT_NE(is, nullptr) << i;
        SCOPED_TRACE(testing::Message() << "rule " << i << ", id " << was.GetSourceID());
        ASSERT_EQ(is->GetSourceID(), was.GetSourceID());
        EXPECT_STREQ(is->GetRuntimeClass()->className, was.GetRuntimeClass()->className);
        EXPECT_EQ(is->GetSourceName(), was.GetSourceName());
        EXPECT_EQ(is->GetDestCount(), was.GetDestCount());
        EXPECT_EQ(is->GetSrcCount(), was.GetSrcCount());
        EXPECT_EQ(is->GetExtraSrcCount(), was.GetExtraSrcCount());
        EXPECT_EQ(is->GetDataCount(), was.GetDataCount());
        ASSERT_EQ(is->GetConstDataCount(), was.GetConstDataCount());
        for (int k = 0; k < was.GetConstDataCount(); ++k) {
            EXPECT_EQ(is->GetAtConstData(k)->GetValue(), was.GetAtConstData(k)->GetValue());
            EXPECT_EQ(is->GetAtConstData(k)->GetDataType(), was.GetAtConstData(k)->GetDataType());
        }
    }

    // Recomputing puts every destination back where it was.
    loaded.CreateAll(nullptr);
    for (int i = 0; i < before.GetSourceCount(); ++i) {
        const KSource& was = *before.GetAtSource(i);
        EXPECT_EQ(Where(after.GetAtSource(i)->GetAtDest(0)), Where(was.GetAtDest(0)))
            << i << " id " << was.GetSourceID() << " " << was.GetSourceName();
    }
    EXPECT_EQ(Saved(loaded), bytes);
}

}  // namespace
