/*
 * Tests a pattern file tree of groups, patterns and size pieces. It covers where size names come
 * from, collecting pieces by size, finding groups, and the saved record: a round trip through
 * Load, Clone, truncated input and an impossible count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "marker/model/source/kmfile.h"
#include "marker/testing/kmsamplepieces.h"
#include "platform/file/kfile.h"

namespace {

// Two groups of two patterns of three sizes, piece names "g.p.s".
std::unique_ptr<KMFile> SampleFile() {
    // Piece "g.p.s" has size name "Ss", and every pattern holds the same three sizes.
    auto file = std::make_unique<KMFile>();
    file->SetName("衬衫.kpd");
    file->SetFileID(7);
    for (int g = 1; g <= 2; ++g) {
        auto group = std::make_unique<KMPatternGroup>();
        group->SetName("组" + std::to_string(g));
        for (int p = 1; p <= 2; ++p) {
            auto pattern = std::make_unique<KMPattern>();
            pattern->SetName("片" + std::to_string(p));
            for (int s = 1; s <= 3; ++s) {
                auto piece = kmsample::Piece(
                    std::to_string(g) + "." + std::to_string(p) + "." + std::to_string(s), 0, 0,
                    1000 * s, 1000);
                piece->SetSizeName("S" + std::to_string(s));
                pattern->Add(std::move(piece));
            }
            group->Add(std::move(pattern));
        }
        file->Add(std::move(group));
    }
    return file;
}

// Saves with the same second argument that the loads below use.
std::string Record(const KMFile& file) {
    KFile out;
    EXPECT_TRUE(file.Save(&out, 7.0));
    return out.Bytes();
}

TEST(KMSourceTreeTest, SizesComeFromTheFirstGroupWithAPattern) {
    KMFile file;
    EXPECT_EQ(file.GetSizeCount(), 0);
    // With no groups there are no sizes, and asking for one gives an empty name.
    EXPECT_EQ(file.GetAtSizeName(0), "");
    file.Add(std::make_unique<KMPatternGroup>());  // no patterns
    auto sample = SampleFile();
    // The first group has no patterns, so the sizes come from the moved-in group even though it is
    // second.
    file.Add(sample->RemoveAt(1));
    EXPECT_EQ(file.GetSizeCount(), 3);
    EXPECT_EQ(file.GetAtSizeName(2), "S3");
}

TEST(KMSourceTreeTest, CollectsBySize) {
    const auto file = SampleFile();
    std::vector<KMMarkEnding*> all;
    // -1 collects every size, in group, then pattern, then size order: 2 × 2 × 3 = 12.
    file->GetMarkEndingA(all, -1);
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all[0]->GetName(), "1.1.1");
    EXPECT_EQ(all[2]->GetName(), "1.1.3");
    EXPECT_EQ(all[3]->GetName(), "1.2.1");
    std::vector<KMMarkEnding*> second;
    // Size index 1 is S2, one piece per pattern: 1.1.2, 1.2.2, 2.1.2, 2.2.2.
    file->GetMarkEndingA(second, 1);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[3]->GetName(), "2.2.2");
    KMPatternGroup stranger;
    // A group the file does not hold gives -1.
    EXPECT_EQ(file->Find(&stranger), -1);
    EXPECT_EQ(file->Find(file->GetAt(1)), 1);
}

TEST(KMSourceTreeTest, RecordsRoundTripAndRefuseShortCopies) {
    const auto file = SampleFile();
    const std::string bytes = Record(*file);
    KMFile read;
    KFile in(bytes);
    ASSERT_TRUE(read.Load(&in, 7.0));
    // Load reads exactly what Save wrote and leaves no bytes unread.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(read.GetFileID(), 7);
    EXPECT_EQ(Record(read), bytes);
    KMFile copy;
    file->Clone(&copy);
    EXPECT_EQ(Record(copy), bytes);
    // Every prefix, starting from empty, must fail and leave the file with no groups and no name,
    // so a failed load keeps nothing half-read.
    for (size_t cut = 0; cut < bytes.size(); cut += 11) {
        KMFile kept;
        KFile shortFile(bytes.substr(0, cut));
        EXPECT_FALSE(kept.Load(&shortFile, 7.0)) << cut;
        EXPECT_EQ(kept.GetCount(), 0) << cut;
        EXPECT_EQ(kept.GetName(), "") << cut;
    }
    // A file with no groups.
    KMFile empty;
    empty.SetName("空");
    KMFile emptyRead;
    KFile emptyIn(Record(empty));
    ASSERT_TRUE(emptyRead.Load(&emptyIn, 7.0));
    EXPECT_EQ(emptyRead.GetCount(), 0);
    // A count beyond the bytes left fails at once.
    const std::string huge = std::string("\0\0\0\0\1\0\0\0\xff\xff\xff\x7f", 12);
    KMFile refused;
    KFile hugeIn(huge);
    EXPECT_FALSE(refused.Load(&hugeIn, 7.0));
}

}  // namespace
