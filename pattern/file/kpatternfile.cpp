#include "pattern/file/kpatternfile.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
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

// A helper thread reads at least this many rules: below that, starting it
// costs more than it saves. A long table is shared out in chunks of fewer.
constexpr size_t kRulesPerThread = 8192;
constexpr size_t kRulesPerChunk = 2048;
constexpr size_t kMostRuleHelpers = 4;

// Finds the records of a rule table from the file's position on, each by
// its length word, and tells `found` how many it found after every chunk of
// them; false, the file failed, when a length does not fit in the file.
template <typename Found>
bool FindRecords(KFile* file, std::span<RuleRecord> records, Found found) {
    for (size_t i = 0; i < records.size(); ++i) {
        RuleRecord& record = records[i];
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
        if ((i + 1) % kRulesPerChunk == 0 || i + 1 == records.size()) {
            found(i + 1);
        }
    }
    return true;
}

// Makes and reads the rules of the records from `file`, whose first byte is
// byte `origin` of the document, and hands each rule's destination indexes to
// `destsRead`; false when a body is damaged.
template <typename DestsRead>
bool ReadRules(KFile& file, size_t origin, KNameSpace& factory, const KReadData& data,
               std::span<RuleRecord> records, DestsRead destsRead) {
    std::vector<int32_t> dests;
    for (RuleRecord& record : records) {
        record.rule = factory.CreateSource(record.id);
        if (!record.rule) {
            continue;
        }
        record.firstDest = record.rule->GetDestCount();
        if (!file.Seek(record.body - origin) || !record.rule->ReadRecord(&file, data, &dests) ||
            file.GetPosition() > record.end - origin) {
            return false;
        }
        destsRead(dests);
    }
    return file.ok();
}

// How many of the records' rules were made (the factory knew their ids).
size_t RulesMade(std::span<const RuleRecord> records) {
    return static_cast<size_t>(std::count_if(records.begin(), records.end(),
                                             [](const RuleRecord& record) { return !!record.rule; }));
}

// Where the rules of a table go, in table order: the reading context's list
// (null for a rule the factory did not know) and the owned list (the rules
// made only), both filled by position.
struct RuleLists {
    std::vector<KSource*> listed;
    std::span<std::unique_ptr<KSource>> owned;
};

// Hooks the rules of the records, in their order, and puts them in their
// places: the first record's at `first` in the listed, the first rule made at
// `owned` in the owned list.
void HookAndPlace(std::span<RuleRecord> records, size_t first, size_t owned, RuleLists& lists) {
    for (size_t i = 0; i < records.size(); ++i) {
        RuleRecord& record = records[i];
        lists.listed[first + i] = record.rule.get();
        if (!record.rule) {
            continue;
        }
        record.rule->HookDests(record.firstDest);
        lists.owned[owned++] = std::move(record.rule);
    }
}

// Room in both lists for the records' rules; `made` of them were made. The
// owned list's room is null until filled.
RuleLists RoomForRules(size_t records, size_t made, KOwnedTables& tables) {
    const size_t start = tables.rules.size();
    tables.rules.resize(start + made);
    return RuleLists{std::vector<KSource*>(records),
                     std::span<std::unique_ptr<KSource>>(tables.rules).subspan(start)};
}

// A long table read in two steps by the calling thread and helper threads.
// First the calling thread finds the records, and every thread takes chunks
// of records in turn (the helpers starting on those already found) and makes
// and reads their rules, each into rules of its own (the factory makes each
// from its id alone and the tables are only read), noting which chunk names
// each object as a destination. Then, when no object is the destination of
// rules of two chunks and none had a rule before, the chunks are hooked on
// every thread at once: no two threads meet at an object, and the rules of
// one chunk are hooked in table order. Otherwise one thread hooks every rule
// in table order. Either way the result is the one a single thread gives, and
// the rules are put in their places in table order.
class ChunkedRuleReader {
public:
    ChunkedRuleReader(KFile* file, KNameSpace& factory, KReadData& data,
                      std::vector<RuleRecord>& records, int firstObject)
        : m_file(file), m_document(&file->Bytes()), m_factory(factory), m_data(data),
          m_records(records),
          m_chunkCount((records.size() + kRulesPerChunk - 1) / kRulesPerChunk),
          m_firstObject(firstObject), m_objectCount(data.GetObjectSize()),
          m_claims(static_cast<size_t>(std::max(m_objectCount - firstObject, 0))),
          m_made(m_chunkCount, 0), m_firstOwned(m_chunkCount, 0) {}

    bool Run(size_t helperCount, KOwnedTables& tables) {
        {
            std::vector<std::jthread> helpers;
            helpers.reserve(helperCount);
            try {
                for (size_t h = 0; h < helperCount; ++h) {
                    m_reading.fetch_add(1, std::memory_order_relaxed);
                    try {
                        helpers.emplace_back([this] { Help(); });
                    } catch (...) {
                        DoneReading();  // it never started
                        throw;
                    }
                }
                if (!FindRecords(m_file, m_records, [this](size_t found) { Found(found); })) {
                    Stop();
                }
                m_tableEnd = m_file->GetPosition();
                ReadChunks();
                DoneReading();
                for (int left = 0; (left = m_reading.load(std::memory_order_acquire)) != 0;) {
                    m_reading.wait(left, std::memory_order_acquire);
                }
                if (!Stopped()) {
                    MakeRoom(tables);
                }
                Decide(Stopped() ? kFailed : m_contested.load() ? kOneThread : kEveryThread);
                if (m_mode.load(std::memory_order_relaxed) == kEveryThread) {
                    HookChunks();
                }
            } catch (...) {
                Stop();
                Decide(kFailed);  // the helpers stop before they are joined
                throw;
            }
        }  // the helpers are joined here
        if (m_outOfMemory.load()) {
            throw std::bad_alloc();  // a helper's, not the file's fault
        }
        if (Stopped()) {
            return false;
        }
        if (m_mode.load(std::memory_order_relaxed) == kOneThread) {
            for (size_t chunk = 0; chunk < m_chunkCount; ++chunk) {
                Place(chunk);
            }
        }
        m_data.AppendSources(m_lists.listed);
        return true;
    }

    // Where the table ends, once its records are found.
    size_t TableEnd() const { return m_tableEnd; }

private:
    enum Mode : int { kUndecided, kFailed, kOneThread, kEveryThread };

    std::span<RuleRecord> Chunk(size_t chunk) const {
        const size_t from = chunk * kRulesPerChunk;
        return std::span<RuleRecord>(m_records).subspan(
            from, std::min(kRulesPerChunk, m_records.size() - from));
    }

    // The next chunk nobody took from `next`, or none.
    bool Take(std::atomic<size_t>& next, size_t& chunk) const {
        if (Stopped() || next.load(std::memory_order_relaxed) >= m_chunkCount) {
            return false;
        }
        chunk = next.fetch_add(1, std::memory_order_relaxed);
        return chunk < m_chunkCount;
    }

    bool Stopped() const { return m_stop.load(std::memory_order_relaxed); }

    // Also wakes the threads waiting for records to be found.
    void Stop() {
        m_stop.store(true);
        m_found.store(kFoundNoMore, std::memory_order_release);
        m_found.notify_all();
    }

    void Found(size_t found) {
        m_found.store(found, std::memory_order_release);
        m_found.notify_all();
    }

    // Waits until the records of the chunk are found; false when the read
    // stopped.
    bool WaitFound(size_t chunk) const {
        const size_t needed = std::min((chunk + 1) * kRulesPerChunk, m_records.size());
        for (size_t found = 0; (found = m_found.load(std::memory_order_acquire)) < needed;) {
            m_found.wait(found, std::memory_order_acquire);
        }
        return !Stopped();
    }

    void DoneReading() {
        m_reading.fetch_sub(1, std::memory_order_release);
        m_reading.notify_all();
    }

    void Decide(Mode mode) {
        int undecided = kUndecided;
        if (m_mode.compare_exchange_strong(undecided, mode, std::memory_order_release)) {
            m_mode.notify_all();
        }
    }

    // Notes that `chunk` names these objects as destinations.
    void Claim(const std::vector<int32_t>& dests, size_t chunk) {
        const auto mine = static_cast<int32_t>(chunk + 1);
        for (const int32_t index : dests) {
            if (index < 0 || index >= m_objectCount) {
                continue;  // no destination
            }
            if (index < m_firstObject) {
                m_contested.store(true, std::memory_order_relaxed);  // may have a rule
                continue;
            }
            int32_t claimed = 0;
            std::atomic<int32_t>& claim = m_claims[static_cast<size_t>(index - m_firstObject)];
            if (!claim.compare_exchange_strong(claimed, mine, std::memory_order_relaxed) &&
                claimed != mine) {
                m_contested.store(true, std::memory_order_relaxed);
            }
        }
    }

    // Reads chunks until none is left: this thread from the document, a
    // helper each from a copy of its part of the document.
    void ReadChunks() {
        for (size_t chunk = 0; Take(m_nextRead, chunk);) {
            ReadChunk(*m_file, 0, chunk);
        }
    }

    void ReadChunksApart() {
        const std::string& document = *m_document;
        for (size_t chunk = 0; Take(m_nextRead, chunk) && WaitFound(chunk);) {
            const std::span<RuleRecord> records = Chunk(chunk);
            const size_t from = records.front().body;
            KFile part(document.substr(from, records.back().end - from));
            ReadChunk(part, from, chunk);
        }
    }

    // Room in the lists for every rule made, each chunk's place in them known.
    void MakeRoom(KOwnedTables& tables) {
        size_t made = 0;
        for (size_t chunk = 0; chunk < m_chunkCount; ++chunk) {
            m_firstOwned[chunk] = made;
            made += m_made[chunk];
        }
        m_lists = RoomForRules(m_records.size(), made, tables);
    }

    // Hooks and places the rules of a chunk.
    void Place(size_t chunk) {
        HookAndPlace(Chunk(chunk), chunk * kRulesPerChunk, m_firstOwned[chunk], m_lists);
    }

    void HookChunks() {
        for (size_t chunk = 0; Take(m_nextHook, chunk);) {
            Place(chunk);
        }
    }

    // Reads a chunk from `file`, whose first byte is byte `origin` of the
    // document.
    void ReadChunk(KFile& file, size_t origin, size_t chunk) {
        const std::span<RuleRecord> records = Chunk(chunk);
        const auto claim = [this, chunk](const std::vector<int32_t>& dests) {
            Claim(dests, chunk);
        };
        if (!ReadRules(file, origin, m_factory, m_data, records, claim)) {
            Stop();
            return;
        }
        m_made[chunk] = RulesMade(records);
    }

    // A helper's work, the items made taken from an arena of its own.
    void Help() noexcept {
        KLoadArena arena;
        KLoadArena::Scope inArena(arena);
        try {
            ReadChunksApart();
        } catch (const std::bad_alloc&) {
            StopOutOfMemory();
        } catch (...) {
            Stop();
        }
        DoneReading();
        m_mode.wait(kUndecided, std::memory_order_acquire);
        if (m_mode.load(std::memory_order_acquire) != kEveryThread) {
            return;
        }
        try {
            HookChunks();
        } catch (const std::bad_alloc&) {
            StopOutOfMemory();
        } catch (...) {
            Stop();
        }
    }

    // A helper ran out of memory: not the file's fault, so Run passes it on
    // once the helpers are joined.
    void StopOutOfMemory() {
        m_outOfMemory.store(true);
        Stop();
    }

    static constexpr size_t kFoundNoMore = std::numeric_limits<size_t>::max();

    KFile* m_file;
    const std::string* m_document;  // the file's bytes, for the helpers' copies
    size_t m_tableEnd = 0;
    KNameSpace& m_factory;
    KReadData& m_data;
    std::vector<RuleRecord>& m_records;
    const size_t m_chunkCount;
    const int m_firstObject;  // the objects of the document being read start here
    const int m_objectCount;
    std::vector<std::atomic<int32_t>> m_claims;  // by object: 1 + the chunk naming it, or 0
    std::vector<size_t> m_made;        // by chunk: the rules made
    std::vector<size_t> m_firstOwned;  // by chunk: where its first rule made goes
    RuleLists m_lists;
    std::atomic<size_t> m_found{0};  // records found, or kFoundNoMore after a stop
    std::atomic<size_t> m_nextRead{0};
    std::atomic<size_t> m_nextHook{0};
    std::atomic<int> m_reading{1};  // threads still reading: this one and the helpers
    std::atomic<int> m_mode{kUndecided};
    std::atomic<bool> m_contested{false};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_outOfMemory{false};  // a helper ran out of memory
};

// Finds the records, makes and reads their rules, hooks them and lists them
// in table order: a short table on this thread alone, a long one with
// helpers. `firstObject` is the first object of the document being read;
// `tableEnd` is set to where the table ends.
bool ReadAndHookRules(KFile* file, KNameSpace& factory, KReadData& data,
                      std::vector<RuleRecord>& records, int firstObject,
                      KOwnedTables& tables, size_t& tableEnd) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads =
        std::min({cores, kMostRuleHelpers + 1, records.size() / kRulesPerThread});
    if (threads <= 1) {
        if (!FindRecords(file, records, [](size_t) {})) {
            return false;
        }
        tableEnd = file->GetPosition();
        if (!ReadRules(*file, 0, factory, data, records, [](const std::vector<int32_t>&) {})) {
            return false;
        }
        RuleLists lists = RoomForRules(records.size(), RulesMade(records), tables);
        HookAndPlace(records, 0, 0, lists);
        data.AppendSources(lists.listed);
        return true;
    }
    ChunkedRuleReader reader(file, factory, data, records, firstObject);
    const bool read = reader.Run(threads - 1, tables);
    tableEnd = reader.TableEnd();
    return read;
}

}  // namespace

bool KPatternFile::ReadTables(KFile* file, KNameSpace& factory, KReadData& data,
                              KOwnedTables& tables) {
    const int firstObject = data.GetObjectSize();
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
    // Each rule record says its length: the records are found first, then
    // their rules made and read (by helper threads too for a long table) and
    // listed in table order and known to the objects they make.
    std::vector<RuleRecord> records(static_cast<size_t>(count));
    data.Reserve(0, 0, count);
    tables.rules.reserve(tables.rules.size() + records.size());
    size_t tableEnd = 0;
    bool read = false;
    try {
        read = ReadAndHookRules(file, factory, data, records, firstObject, tables, tableEnd);
    } catch (...) {
        std::erase(tables.rules, nullptr);  // room not filled
        throw;
    }
    if (!read) {
        std::erase(tables.rules, nullptr);
        file->SetFailed();
        return false;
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
    bool outOfMemory = false;
    try {
        // The items read come from large blocks (each item keeps its block).
        KLoadArena arena;
        KLoadArena::Scope inArena(arena);
        loaded = ReadTables(file, *factory, data, tables) && fresh.Load(file, &data) == 1 &&
                 file->ok();
    } catch (const std::bad_alloc&) {
        // Not the file's fault: the caller tells the user, once the layer read
        // so far is given its items back below and freed.
        outOfMemory = true;
    } catch (...) {
        loaded = false;
    }
    fresh.Adopt(std::move(tables));
    if (outOfMemory) {
        throw std::bad_alloc();
    }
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
    KFile piece;
    size_t sent = 0;
    return out.ok() && SaveStreaming(layer, piece, out, sent) && out.Write(piece.Written()) &&
           out.Commit();
}

bool KPatternFile::SaveStreaming(const KLayer& layer, KFile& piece, KAtomicFileWriter& out,
                                 size_t& sent) {
    auto drain = [&out, &sent](KFile* file) {
        if (file->GetLength() >= kPieceBytes && file->ok()) {
            if (!out.Write(file->Written())) {
                file->SetFailed();
                return;
            }
            sent += file->GetLength();
            file->Restart();
        }
    };
    return SaveDraining(layer, &piece, drain) && out.ok();
}
