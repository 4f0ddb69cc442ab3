// What loaded tables do besides loading: drawn every way and recomputed, as
// the tables' fuzz target does, under the sanitizers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/knamespace.h"
#include "core/testing/kexercisetables.h"
#include "core/testing/ksampletables.h"
#include "core/testing/ktablefile.h"
#include "platform/file/kfile.h"
#include "platform/surface/kpen.h"

namespace {

// Loads the tables from bytes and does with them what a document does.
void LoadAndExercise(const std::string& bytes) {
    KNameSpace factory;
    KFile in(bytes);
    KReadData data;
    KTableFile::Tables tables;
    ASSERT_TRUE(KTableFile::Load(&in, factory, data, tables));
    exercise_tables::Exercise(tables);
}

}  // namespace

TEST(LoadedTables, EverySampleObjectDrawsAndEveryRuleRecomputes) {
    KSampleTables sample;
    LoadAndExercise(sample.Bytes());
    exercise_tables::Exercise(sample.GetTables());
}

TEST(LoadedTables, LongDashedPolylineDrawsAtOnce) {
    // The shape of a damaged file that hung drawing: one dashed polyline of a
    // few points millions of millimetres apart.
    KPolyline line;
    line.m_x = {10, 4e7, 4e7, -3e9};
    line.m_y = {10, 12, -5e8, 7};
    line.SetLineType(KPen::kDash);
    KReadData data;
    data.AddObject(&line);
    KFile file;
    ASSERT_TRUE(KTableFile::Save(&file, data));
    // Cutting the whole length into dashes would run out of memory.
    LoadAndExercise(file.Bytes());
}
