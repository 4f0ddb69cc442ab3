#include "pattern/file/kpatternfile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/model/base/kloadarena.h"
#include "core/model/base/kownedtables.h"
#include "core/model/base/kreaddata.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/registry/ksystemvariable.h"
#include "pattern/file/kfilepassword.h"
#include "pattern/model/klayer.h"
#include "platform/file/katomicfilewriter.h"
#include "platform/file/kfile.h"

namespace {

// A rule record of the table: its factory id and where its body lies in
// the file; then the rule made for it and read (none for an id the factory
// does not know) and how many destinations it had before the read.
struct RuleRecord {
    int32_t id = 0;
    size_t body = 0;
    size_t end = 0;
    std::unique_ptr<KSource> rule;
    int firstDest = 0;
};

// A thread of its own reads at least this many rules: below that, starting
// it costs more than it saves.
constexpr size_t kRulesPerThread = 8192;
constexpr size_t kMostRuleThreads = 4;

// Makes and reads the rules of the records from `file`, whose first byte is
// byte `origin` of the document; false when a body is damaged.
bool ReadRules(KFile& file, size_t origin, KNameSpace& factory, const KReadData& data,
               std::span<RuleRecord> records) {
    for (RuleRecord& record : records) {
        record.rule = factory.CreateSource(record.id);
        if (!record.rule) {
            continue;
        }
        record.firstDest = record.rule->GetDestCount();
        if (!file.Seek(record.body - origin) || !record.rule->ReadRecord(&file, data) ||
            file.GetPosition() > record.end - origin) {
            return false;
        }
    }
    return file.ok();
}

// The same on a thread of its own, from a copy of the part of the document
// the records lie in, the items made taken from an arena of the thread's own.
bool ReadRulesApart(const std::string& document, KNameSpace& factory, const KReadData& data,
                    std::span<RuleRecord> records) noexcept {
    try {
        KLoadArena arena;
        KLoadArena::Scope inArena(arena);
        const size_t from = records.front().body;
        KFile part(document.substr(from, records.back().end - from));
        return ReadRules(part, from, factory, data, records);
    } catch (...) {
        return false;
    }
}

// Makes and reads the rules of every record. A long table is split among
// threads: each record is read into a rule of its own, the factory makes
// each from its id alone and the tables are only read, so the parts never
// meet.
bool ReadAllRules(KFile* file, KNameSpace& factory, const KReadData& data,
                  std::vector<RuleRecord>& records) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min({cores, kMostRuleThreads, records.size() / kRulesPerThread});
    if (threads <= 1) {
        return ReadRules(*file, 0, factory, data, records);
    }
    const std::string& document = file->Bytes();
    const size_t share = (records.size() + threads - 1) / threads;
    const std::span<RuleRecord> all(records);
    std::vector<char> partRead(threads, 0);  // one flag a thread (not vector<bool>)
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads - 1);
        for (size_t t = 1; t < threads; ++t) {
            const auto part = all.subspan(t * share, std::min(share, records.size() - t * share));
            helpers.emplace_back([&document, &factory, &data, &partRead, part, t] {
                partRead[t] = ReadRulesApart(document, factory, data, part) ? 1 : 0;
            });
        }
        partRead[0] = ReadRules(*file, 0, factory, data, all.first(share)) ? 1 : 0;
    }  // the helpers are joined here, also when this thread's part threw
    return std::all_of(partRead.begin(), partRead.end(), [](char read) { return read != 0; });
}

}  // namespace

bool KPatternFile::ReadTables(KFile* file, KNameSpace& factory, KReadData& data,
                              KOwnedTables& tables) {
    int32_t count = 0;
    if (!file->ReadCount(count, sizeof(int32_t))) {
        return false;
    }
    data.Reserve(count, 0, 0);
    tables.objects.reserve(tables.objects.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        if (!file->ReadInt(id)) {
            return false;
        }
        std::unique_ptr<KObject> object = factory.CreateObject(id);
        if (!object) {
            file->SetFailed();
            return false;
        }
        const bool loaded = object->Load(file, &data);
        data.AppendObject(object.get());
        tables.objects.push_back(std::move(object));
        if (!loaded) {
            return false;
        }
    }
    if (!file->ReadCount(count, sizeof(int32_t))) {
        return false;
    }
    data.Reserve(0, count, 0);
    tables.values.reserve(tables.values.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        if (!file->ReadInt(id)) {
            return false;
        }
        std::unique_ptr<KDataObject> value = factory.CreateData(id);
        if (!value) {
            file->SetFailed();
            return false;
        }
        const bool loaded = value->Load(file);
        data.AppendData(value.get());
        tables.values.push_back(std::move(value));
        if (!loaded) {
            return false;
        }
    }
    if (!file->ReadCount(count, 2 * sizeof(int32_t))) {
        return false;
    }
    // Each rule record says its length: the records are found first, their
    // rules made and read after (on several threads for a long table), and
    // only then listed in table order and known to the objects they make.
    std::vector<RuleRecord> records;
    records.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        RuleRecord& record = records.emplace_back();
        int32_t length = 0;
        if (!file->ReadInt(record.id)) {
            return false;
        }
        const size_t start = file->GetPosition();
        if (!file->ReadInt(length)) {
            return false;
        }
        // The length counts its own four bytes.
        if (length < 4 || static_cast<size_t>(length) - 4 > file->Remaining()) {
            file->SetFailed();
            return false;
        }
        record.body = file->GetPosition();
        record.end = start + static_cast<size_t>(length);
        file->Seek(record.end);
    }
    const size_t tableEnd = file->GetPosition();
    if (!ReadAllRules(file, factory, data, records)) {
        file->SetFailed();
        return false;
    }
    data.Reserve(0, 0, count);
    tables.rules.reserve(tables.rules.size() + records.size());
    for (RuleRecord& record : records) {
        if (!record.rule) {
            data.AddNullSource();
            continue;
        }
        record.rule->HookDests(record.firstDest);
        data.AppendSource(record.rule.get());
        tables.rules.push_back(std::move(record.rule));
    }
    return file->Seek(tableEnd) && file->ok();
}

namespace {

// A saver that streams the block to disk sends out what is written once it
// passes this size, between records: the memory it fills stays small and warm
// instead of growing to the whole file.
constexpr size_t kPieceBytes = size_t{1} << 20;

// The tables as WriteTables writes them; `drain` is called with the file
// after each record.
template <typename Drain>
void WriteTablesDraining(KFile* file, KReadData& data, Drain drain) {
    file->WriteInt(data.GetObjectSize());
    for (int i = 0; i < data.GetObjectSize(); ++i) {
        const KObject* object = data.GetAtObject(i);
        file->WriteInt(object->GetObjectID());
        object->Save(file, &data);
        drain(file);
    }
    file->WriteInt(data.GetDataSize());
    for (int i = 0; i < data.GetDataSize(); ++i) {
        const KDataObject* value = data.GetAtData(i);
        file->WriteInt(value->GetDataID());
        value->Save(file);
        drain(file);
    }
    file->WriteInt(data.GetSourceSize());
    for (int i = 0; i < data.GetSourceSize(); ++i) {
        const KSource* rule = data.GetAtSource(i);
        file->WriteInt(static_cast<int32_t>(rule->GetSourceID()));
        const size_t mark = file->BeginBlock();
        rule->Save(file, &data);
        file->EndBlock(mark, KFile::BlockLength::kWithLengthWord);
        drain(file);
    }
}

// The block as Save writes it, drained as WriteTablesDraining does.
template <typename Drain>
bool SaveDraining(const KLayer& layer, KFile* file, Drain drain) {
    // The layer outlives the context: each item keeps its own position.
    KReadData data(KReadData::Lookup::kNumbered);
    layer.Collect(&data);

    KSystemVariable* process = KGlobalData::GetSysVariable();
    KFilePassword::SealClear(*process);
    KSystemVariable header = *process;
    header.SetVersion(KPatternFile::kVersion);

    file->WriteBytes(KPatternFile::kMagic, KPatternFile::kMagicSize);
    header.Save(file);

    WriteTablesDraining(file, data, drain);
    layer.Save(file, &data);
    return file->ok();
}

}  // namespace

void KPatternFile::WriteTables(KFile* file, KReadData& data) {
    WriteTablesDraining(file, data, [](KFile*) {});
}

bool KPatternFile::Save(const KLayer& layer, KFile* file) {
    return SaveDraining(layer, file, [](KFile*) {});
}

bool KPatternFile::Load(KLayer& layer, KFile* file, const std::string& password) {
    char magic[kMagicSize] = {};
    if (!file->ReadBytes(magic, kMagicSize) || std::memcmp(magic, kMagic, kMagicSize) != 0) {
        return false;
    }
    KSystemVariable header;
    if (!header.Load(file) || header.GetVersion() > kVersion) {
        return false;
    }
    if (!KFilePassword::Matches(header, password)) {
        return false;
    }
    KNameSpace* factory = KGlobalData::GetNameSpace();
    if (!factory) {
        return false;
    }
    KReadData data;
    data.SetVersion(header.GetVersion());
    data.SetNameSpace(factory);
    KOwnedTables tables;
    KLayer fresh;
    bool loaded = false;
    try {
        // The items read come from large blocks (each item keeps its block).
        KLoadArena arena;
        KLoadArena::Scope inArena(arena);
        loaded = ReadTables(file, *factory, data, tables) && fresh.Load(file, &data) == 1 &&
                 file->ok();
    } catch (...) {
        loaded = false;
    }
    fresh.Adopt(std::move(tables));
    if (!loaded) {
        return false;
    }
    layer.Swap(fresh);
    return true;
}

bool KPatternFile::PeekHeader(KFile* file, bool lengthWord, KSystemVariable& header) {
    const size_t needed = (lengthWord ? sizeof(int32_t) : 0) + kMagicSize +
                          KSystemVariable::kRecordSize;
    if (!file->ok() || file->Remaining() < needed) {
        return false;
    }
    const size_t position = file->GetPosition();
    const std::string& bytes = file->Bytes();
    const size_t at = position + (lengthWord ? sizeof(int32_t) : 0);
    if (bytes.compare(at, kMagicSize, kMagic, kMagicSize) != 0) {
        return false;
    }
    file->Seek(at + kMagicSize);
    const bool read = header.Load(file);
    file->Seek(position);
    return read;
}

bool KPatternFile::SaveAs(const KLayer& layer, const std::filesystem::path& path) {
    KAtomicFileWriter out(path);
    if (!out.ok()) {
        return false;
    }
    KFile piece;
    auto drain = [&out](KFile* file) {
        if (file->GetLength() >= kPieceBytes && file->ok()) {
            out.Write(file->Written());
            file->Restart();
        }
    };
    return SaveDraining(layer, &piece, drain) && out.Write(piece.Written()) && out.Commit();
}
