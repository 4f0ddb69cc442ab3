#include "pattern/file/kpatternfile.h"

#include <cstring>
#include <memory>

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
    data.Reserve(0, 0, count);
    tables.rules.reserve(tables.rules.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        int32_t length = 0;
        if (!file->ReadInt(id)) {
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
        const size_t end = start + static_cast<size_t>(length);
        std::unique_ptr<KSource> rule = factory.CreateSource(id);
        if (!rule) {
            data.AddNullSource();
            file->Seek(end);
            continue;
        }
        const bool loaded = rule->Load(file, &data);
        data.AppendSource(rule.get());
        tables.rules.push_back(std::move(rule));
        if (!loaded || file->GetPosition() > end) {
            file->SetFailed();
            return false;
        }
        file->Seek(end);
    }
    return file->ok();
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
