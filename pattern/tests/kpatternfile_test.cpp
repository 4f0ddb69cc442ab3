#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/testing/installed_factory.h"
#include "pattern/file/kfilepassword.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/text/kcodepage.h"
#include "platform/testing/ktestoutput.h"

namespace {

// A rule the library's factory does not know, writing exactly 20 bytes.
class ForeignRule : public KSource {
public:
    explicit ForeignRule(KObject* dest) : KSource(dest) {}
    long GetSourceID() const override { return 4242; }
    int IsValidate() const override { return 1; }
    int Create() override { return 1; }
    int CreateData() override { return 1; }
    void Draw(KDC*) const override {}
    bool Save(KFile* file, KReadData*) const override {
        file->WriteBytes(std::string(20, '\x5a'));
        return file->ok();
    }
};

// Keeps the process-wide header as it was before each test.
class KPatternFileTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = *KGlobalData::GetSysVariable(); }
    void TearDown() override { *KGlobalData::GetSysVariable() = m_saved; }

    // A design frame, two pieces, a group; the second piece selected.
    static void Build(KLayer& layer) {
        layer.SetName("款式");
        layer.SetMarkMethod(2);
        layer.SetHorzZhiBan(true);
        KFrame* data = layer.GetDataFrame();
        auto* a = new KPoint(1, 2);
        auto* ruleA = new KBParamPointSource(a);
        auto* b = new KPoint(11, 2);
        auto* ruleB = new KBParamPointSource(b);
        ruleB->SetParamPoint(a);
        data->AddPoint(a);
        data->AddPoint(b);
        data->AddSource(ruleA);
        data->AddSource(ruleB);
        auto frame = std::make_unique<KFrame>();
        frame->SetName("框");
        KFrame* design = frame.get();
        layer.AddFrame(std::move(frame));
        design->AddPoint(a);
        KPattern* pieces[2] = {};
        for (int i = 0; i < 2; ++i) {
            auto piece = std::make_unique<KPattern>();
            piece->SetFrameTYPE(1);
            piece->SetName(i == 0 ? "前片" : "后片");
            piece->SetDataFrame(data);
            piece->AddPoint(i == 0 ? a : b);
            piece->SetTopFrame(design);
            pieces[i] = piece.get();
            layer.AddPattern(std::move(piece));
        }
        pieces[1]->SetParentFrame(0, pieces[0]);
        auto group = std::make_unique<KPatternGroup>();
        group->SetName("组");
        group->AddPattern(pieces[0]);
        group->AddPattern(pieces[1]);
        layer.AddPatternGroup(std::move(group));
        layer.SetSelGroup(layer.GetAtPatternGroup(0));
        layer.SetSelFrame(pieces[1]);
    }

    static std::string Saved(const KLayer& layer) {
        KFile file;
        EXPECT_EQ(layer.Save(&file), 1);
        return file.Bytes();
    }

    // Position of the first rule entry's id: after magic, header and the
    // object and value tables of the layer Build makes.
    static size_t FirstRuleAt(const std::string& bytes) {
        KFile file(bytes);
        file.Seek(7 + 32);
        int32_t count = 0;
        file.ReadInt(count);
        InstalledFactory factory;
        KNameSpace space;
        KReadData data;
        for (int i = 0; i < count; ++i) {
            int32_t id = 0;
            file.ReadInt(id);
            space.CreateObject(id)->Load(&file, &data);
        }
        file.ReadInt(count);
        EXPECT_EQ(count, 0);
        file.ReadInt(count);
        return file.GetPosition();
    }

    KSystemVariable m_saved;
};

TEST_F(KPatternFileTest, BlockStartsWithMagicAndStampedHeader) {
    KLayer layer;
    Build(layer);
    const std::string bytes = Saved(layer);
    const std::string head("DRAFTOR\0\0\0\0\x01\0\0\0\x0b\0\0\0", 19);
    EXPECT_EQ(bytes.substr(0, 19), head);
    EXPECT_EQ(bytes.substr(19, 20), std::string(20, '\0'));
    EXPECT_EQ(KGlobalData::GetSysVariable()->GetVersion(), 1);  // the process record stays
    EXPECT_EQ(Saved(layer), bytes);  // saving twice gives the same bytes
}

TEST_F(KPatternFileTest, RoundTripKeepsLinksGroupsAndSelection) {
    InstalledFactory factory;
    KLayer layer;
    Build(layer);
    KFile file(Saved(layer));
    KFrame::SetViewState(kViewAllPieces);
    KLayer loaded;
    ASSERT_EQ(loaded.Load(&file), 1);
    EXPECT_EQ(loaded.GetName(), "款式");
    EXPECT_EQ(loaded.GetMarkMethod(), 2);
    EXPECT_TRUE(loaded.GetHorzZhiBan());
    ASSERT_EQ(loaded.GetFrameCount(), 1);
    ASSERT_EQ(loaded.GetPatternCount(), 2);
    KPattern* second = loaded.GetAtPattern(1);
    EXPECT_EQ(second->GetName(), "后片");
    EXPECT_EQ(second->GetTopFrame(), loaded.GetAtFrame(0));
    EXPECT_EQ(second->GetParentFrame(0), loaded.GetAtPattern(0));
    EXPECT_EQ(second->GetDataFrame(), loaded.GetDataFrame());
    ASSERT_EQ(second->GetPointCount(), 1);
    EXPECT_EQ(second->GetAtPoint(0), loaded.GetDataFrame()->GetAtPoint(1));
    auto* rule = dynamic_cast<KBParamPointSource*>(loaded.GetDataFrame()->GetAtSource(1));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetParamPoint(), loaded.GetDataFrame()->GetAtPoint(0));
    EXPECT_EQ(loaded.GetAtPatternGroup(0)->GetPatternCount(), 2);
    EXPECT_EQ(loaded.GetSelFrame(), second);
    EXPECT_EQ(KFrame::GetViewState(), kViewOnePiece);
    EXPECT_EQ(Saved(loaded), file.Bytes());
}

TEST_F(KPatternFileTest, RuleLengthCountsItsOwnWordAndUnknownRulesKeepTheirPlace) {
    KLayer layer;
    Build(layer);
    // A foreign rule in front: the point rules that follow keep indexes 1, 2.
    auto* c = new KPoint(5, 5);
    layer.GetDataFrame()->AddPoint(c);
    auto* foreign = new ForeignRule(c);
    layer.GetDataFrame()->InsertAtSource(layer.GetDataFrame()->GetAtSource(0), foreign, -1);
    const std::string bytes = Saved(layer);
    const size_t at = FirstRuleAt(bytes);
    int32_t id = 0;
    int32_t length = 0;
    std::memcpy(&id, bytes.data() + at, 4);
    std::memcpy(&length, bytes.data() + at + 4, 4);
    EXPECT_EQ(id, 4242);
    EXPECT_EQ(length, 24);

    InstalledFactory factory;
    {
        KFile file(bytes);
        KLayer loaded;
        ASSERT_EQ(loaded.Load(&file), 1);
        ASSERT_EQ(loaded.GetDataFrame()->GetSourceCount(), 2);
        auto* rule = dynamic_cast<KBParamPointSource*>(loaded.GetDataFrame()->GetAtSource(1));
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->GetParamPoint(), loaded.GetDataFrame()->GetAtPoint(0));
    }
    // Lengths below 4 or beyond the file fail and leave the layer.
    for (int32_t bad : {3, 0, -1, 1 << 30}) {
        SCOPED_TRACE(bad);
        std::string broken = bytes;
        std::memcpy(broken.data() + at + 4, &bad, 4);
        KFile file(broken);
        KLayer loaded;
        loaded.SetName("留");
        EXPECT_EQ(loaded.Load(&file), 0);
        EXPECT_EQ(loaded.GetName(), "留");
    }
}

TEST_F(KPatternFileTest, RefusedFilesLeaveTheLayerAsItWas) {
    InstalledFactory factory;
    KLayer source;
    Build(source);
    const std::string bytes = Saved(source);
    std::string newer = bytes;
    newer[7 + 8] = 12;
    std::string older = bytes;
    older[7 + 8] = 10;
    std::string wrongMagic = bytes;
    wrongMagic[0] = 'X';
    struct Case {
        const char* what;
        std::string bytes;
        int result;
    };
    const Case cases[] = {
        {"version 12", newer, 0},
        {"version 10", older, 1},
        {"magic", wrongMagic, 0},
        {"cut short", bytes.substr(0, bytes.size() - 2), 0},
        {"header only", bytes.substr(0, 7 + 32), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KLayer layer;
        Build(layer);
        layer.SetName("旧");
        KFile file(c.bytes);
        EXPECT_EQ(layer.Load(&file), c.result);
        EXPECT_EQ(layer.GetName(), c.result ? "款式" : "旧");
        EXPECT_EQ(layer.GetPatternCount(), 2);
    }
}

TEST_F(KPatternFileTest, PasswordsAreSealedAndChecked) {
    InstalledFactory factory;
    KLayer layer;
    Build(layer);

    // A new password: the field holds the mark, salt and digest, never the text.
    ASSERT_TRUE(KFilePassword::Set(*KGlobalData::GetSysVariable(), "密码12"));
    const std::string sealed = Saved(layer);
    EXPECT_EQ(static_cast<unsigned char>(sealed[7 + 20]), 0xFF);
    // The whole password in GBK: two bytes alone may turn up in the random salt.
    EXPECT_EQ(sealed.find("\xC3\xDC\xC2\xEB"
                          "12"),
              std::string::npos);
    // ... and the digest is the slow one, not one SHA-256 over salt and text.
    QCryptographicHash oneHash(QCryptographicHash::Sha256);
    oneHash.addData(QByteArrayView(sealed.data() + 7 + 21, 3));
    oneHash.addData(QByteArrayView("\xC3\xDC\xC2\xEB"
                                   "12"));
    EXPECT_NE(sealed.substr(7 + 24, 8), oneHash.result().left(8).toStdString());

    // A legacy file: the password in the clear, at most six GBK bytes.
    KGlobalData::GetSysVariable()->Password().fill(0);
    std::string legacy = Saved(layer);
    std::memcpy(legacy.data() + 7 + 20, "abc", 3);
    // Sealed with salt 01 02 03 and "abc": today's PBKDF2-HMAC-SHA256 form
    // (8000 rounds, as Python's hashlib computes it) and the single SHA-256
    // written before it.
    std::string slow = legacy;
    std::memcpy(slow.data() + 7 + 20, "\xFF\x01\x02\x03\xca\x6f\x83\xad\xbf\x0e\x50\xfe", 12);
    std::string single = legacy;
    std::memcpy(single.data() + 7 + 20, "\xFF\x01\x02\x03\x14\xd8\x1a\x34\xfc\xf5\xff\x3c", 12);

    struct Case {
        const char* what;
        const std::string* bytes;
        const char* password;
        int result;
    };
    const Case cases[] = {
        {"sealed, right", &sealed, "密码12", 1},
        {"sealed, wrong", &sealed, "密码13", 0},
        {"sealed, missing", &sealed, "", 0},
        {"legacy, right", &legacy, "abc", 1},
        {"legacy, wrong", &legacy, "abd", 0},
        {"legacy, missing", &legacy, "", 0},
        {"PBKDF2, right", &slow, "abc", 1},
        {"PBKDF2, wrong", &slow, "abd", 0},
        {"single hash, right", &single, "abc", 1},
        {"single hash, wrong", &single, "abd", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KFile peek(std::string(4, '\0') + *c.bytes);
        EXPECT_TRUE(KLayer::GetProtect(&peek));
        EXPECT_EQ(peek.GetPosition(), 0u);
        KFile file(*c.bytes);
        KLayer loaded;
        EXPECT_EQ(loaded.Load(&file, c.password), c.result);
        EXPECT_EQ(loaded.GetPatternCount(), c.result ? 2 : 0);
    }
    KFile plain(std::string(4, '\0') + Saved(layer));
    EXPECT_FALSE(KLayer::GetProtect(&plain));
    KFile other(std::string(60, 'x'));
    EXPECT_FALSE(KLayer::GetProtect(&other));
    EXPECT_TRUE(other.ok());

    // Saving seals a clear password of the process record once.
    std::memcpy(KGlobalData::GetSysVariable()->Password().data(), "abc", 3);
    const std::string resealed = Saved(layer);
    EXPECT_TRUE(KFilePassword::IsSealed(*KGlobalData::GetSysVariable()));
    EXPECT_TRUE(KFilePassword::Matches(*KGlobalData::GetSysVariable(), "abc"));
    EXPECT_EQ(Saved(layer), resealed);
}

TEST_F(KPatternFileTest, FailedSaveLeavesTheOldFile) {
    KLayer layer;
    Build(layer);
    const std::filesystem::path path = TestOutputDir() / "layer.kpd";
    ASSERT_TRUE(KPatternFile::SaveAs(layer, path));
    std::ifstream first(path, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(first)), {});
    layer.SetName("\xF0\x9F\x98\x80");  // no GBK form
    KFile memory;
    EXPECT_EQ(layer.Save(&memory), 0);
    EXPECT_FALSE(KPatternFile::SaveAs(layer, path));
    std::ifstream second(path, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(second)), {});
    EXPECT_EQ(after, before);
}

// A layer of a few megabytes goes to disk in pieces while it is written: the
// file holds the bytes the block has in memory, and a save that fails after
// pieces went out leaves the old file and no temporary file.
TEST_F(KPatternFileTest, LongLayersSaveInPiecesAsInMemory) {
    InstalledFactory installed;
    KLayer layer;
    BuildSampleLayer(layer, 20000, 2);
    KFile memory;
    ASSERT_TRUE(KPatternFile::Save(layer, &memory));
    ASSERT_GT(memory.GetLength(), size_t{2} << 20);  // pieces of 1 MB
    const std::filesystem::path folder = TestOutputDir() / "pieces";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "long.kpd";
    ASSERT_TRUE(KPatternFile::SaveAs(layer, path));
    KFile disk;
    ASSERT_TRUE(disk.Open(path));
    EXPECT_TRUE(disk.Bytes() == memory.Bytes());

    layer.SetName("\xF0\x9F\x98\x80");  // no GBK form, written after the tables
    EXPECT_FALSE(KPatternFile::SaveAs(layer, path));
    KFile kept;
    ASSERT_TRUE(kept.Open(path));
    EXPECT_TRUE(kept.Bytes() == memory.Bytes());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

// Loads the saved bytes into `loaded`, which saves them back the same.
void LoadBackTheSame(const KFile& saved, KLayer& loaded) {
    KFile in(saved.Bytes());
    ASSERT_EQ(loaded.Load(&in), 1);
    KFile again;
    ASSERT_TRUE(KPatternFile::Save(loaded, &again));
    EXPECT_TRUE(again.Bytes() == saved.Bytes());
}

// A long rule table is read on several threads: the layer reads back to the
// same bytes, every object knows the rule that makes it, and a damaged
// record anywhere in the table fails the whole load, which then leaves the
// layer as it was.
TEST(KPatternFileThreads, LongRuleTablesReadOnSeveralThreadsAsOnOne) {
    InstalledFactory installed;
    KLayer layer;
    BuildSampleLayer(layer, 40000, 2);
    KFile saved;
    ASSERT_TRUE(KPatternFile::Save(layer, &saved));

    KLayer loaded;
    ASSERT_NO_FATAL_FAILURE(LoadBackTheSame(saved, loaded));
    const KFrame* data = loaded.GetDataFrame();
    ASSERT_EQ(data->GetSourceCount(), layer.GetDataFrame()->GetSourceCount());
    for (int i = 0; i < data->GetSourceCount(); ++i) {
        KSource* rule = data->GetAtSource(i);
        ASSERT_EQ(rule->GetAtDest(0)->GetSource(), rule) << i;
    }

    // A point rule's destination count (after its name) or its record's
    // length word (before the name's length): a count or length past the end
    // of the file, in the last record, in the middle of the table (read while
    // other threads read theirs) and near its start.
    std::string name;
    ASSERT_TRUE(KCodePage::Utf8ToGbk(layer.GetDataFrame()->GetAtSource(0)->GetSourceName(), name));
    std::vector<size_t> names;
    for (size_t at = saved.Bytes().find(name); at != std::string::npos;
         at = saved.Bytes().find(name, at + 1)) {
        names.push_back(at);
    }
    ASSERT_GT(names.size(), 40000u);
    for (const size_t fromEnd : {1, 20000, 39990}) {
        for (const bool lengthWord : {false, true}) {
            SCOPED_TRACE(testing::Message() << fromEnd << (lengthWord ? " length" : " count"));
            std::string damaged = saved.Bytes();
            const size_t nameAt = names[names.size() - fromEnd];
            const size_t at = lengthWord ? nameAt - 2 * sizeof(int32_t) : nameAt + name.size();
            const int32_t huge = 0x7FFFFFFF;
            std::memcpy(damaged.data() + at, &huge, sizeof huge);
            KLayer kept;
            kept.SetName("kept");
            KFile bad(damaged);
            EXPECT_EQ(kept.Load(&bad), 0);
            EXPECT_EQ(kept.GetName(), "kept");
            EXPECT_EQ(kept.GetDataFrame()->GetSourceCount(), 0);
        }
    }
}

// A point made by a rule early in a long table and again by one at its end:
// the later rule makes it after the load, as when the rules are hooked one by
// one, and the layer saves back to the same bytes.
TEST(KPatternFileThreads, ADestinationOfRulesFarApartKeepsTheLaterRule) {
    InstalledFactory installed;
    KLayer layer;
    BuildSampleLayer(layer, 40000, 2);
    KFrame* frame = layer.GetDataFrame();
    KPoint* first = frame->GetAtPoint(0);
    auto* later = new KBParamPointSource(first);  // the data frame owns it
    frame->AddSource(later);
    ASSERT_EQ(first->GetSource(), later);
    KFile saved;
    ASSERT_TRUE(KPatternFile::Save(layer, &saved));

    KLayer loaded;
    ASSERT_NO_FATAL_FAILURE(LoadBackTheSame(saved, loaded));
    const KFrame* data = loaded.GetDataFrame();
    ASSERT_EQ(data->GetSourceCount(), frame->GetSourceCount());
    const KSource* last = data->GetAtSource(data->GetSourceCount() - 1);
    EXPECT_EQ(data->GetAtPoint(0)->GetSource(), last);
    EXPECT_EQ(last->GetAtDest(0), data->GetAtPoint(0));
    EXPECT_EQ(data->GetAtPoint(1)->GetSource(), data->GetAtSource(1));
}

}  // namespace
