#pragma once

#include <cstdint>

#include "platform/file/kfile.h"
#include "core/model/base/kownedtables.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include "core/model/registry/knamespace.h"

// The three tables of a save context as a document writes them: objects,
// values, rules, each a 32-bit count followed by, per entry, the factory id
// and the record. Loading creates every entry through the factory by its id
// and adds it to the context, so records resolve their references as they do
// in a document. Shared by the fuzz target of the tables, its seeds and the
// factory's round-trip test.
class KTableFile {
public:
    // What a load made; owned here, listed (not owned) by the context.
    using Tables = KOwnedTables;

    static bool Save(KFile* file, KReadData& data) {
        file->WriteInt(data.GetObjectSize());
        for (int i = 0; i < data.GetObjectSize(); ++i) {
            file->WriteInt(data.GetAtObject(i)->GetObjectID());
            data.GetAtObject(i)->Save(file, &data);
        }
        file->WriteInt(data.GetDataSize());
        for (int i = 0; i < data.GetDataSize(); ++i) {
            file->WriteInt(data.GetAtData(i)->GetDataID());
            data.GetAtData(i)->Save(file);
        }
        file->WriteInt(data.GetSourceSize());
        for (int i = 0; i < data.GetSourceSize(); ++i) {
            file->WriteInt(static_cast<int32_t>(data.GetAtSource(i)->GetSourceID()));
            data.GetAtSource(i)->Save(file, &data);
        }
        return file->ok();
    }

    // False at the first id the factory does not know or record that does not
    // load; what was read before stays in the context and in `tables`.
    static bool Load(KFile* file, KNameSpace& factory, KReadData& data, Tables& tables) {
        data.SetNameSpace(&factory);
        int32_t count = 0;
        if (!ReadCount(file, count)) {
            return false;
        }
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<KObject> object(factory.CreateObject(ReadId(file)));
            if (!object || !object->Load(file, &data)) {
                return false;
            }
            data.AddObject(object.get());
            tables.objects.push_back(std::move(object));
        }
        if (!ReadCount(file, count)) {
            return false;
        }
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<KDataObject> value(factory.CreateData(ReadId(file)));
            if (!value || !value->Load(file)) {
                return false;
            }
            data.AddData(value.get());
            tables.values.push_back(std::move(value));
        }
        if (!ReadCount(file, count)) {
            return false;
        }
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<KSource> rule(factory.CreateSource(ReadId(file)));
            if (!rule || !rule->Load(file, &data)) {
                return false;
            }
            data.AddSource(rule.get());
            tables.rules.push_back(std::move(rule));
        }
        return file->ok();
    }

    // Lists every owned item in the context, table by table.
    static void Collect(const Tables& tables, KReadData& data) {
        for (const auto& object : tables.objects) {
            data.AddObject(object.get());
        }
        for (const auto& value : tables.values) {
            data.AddData(value.get());
        }
        for (const auto& rule : tables.rules) {
            data.AddSource(rule.get());
        }
    }

    // A deep copy of the tables through a copy context with that factory, as
    // an undo snapshot takes it.
    static Tables CloneTables(KNameSpace* factory, const Tables& from) {
        KReadCopyData copy(factory);
        Collect(from, copy.GetReadData());
        copy.CreateClone();
        return copy.TakeClones();
    }

private:
    // Every entry holds at least its id: a count beyond that cannot be true.
    static bool ReadCount(KFile* file, int32_t& count) {
        if (!file->ReadInt(count)) {
            return false;
        }
        if (count < 0 || static_cast<size_t>(count) > file->Remaining() / sizeof(int32_t)) {
            file->SetFailed();
            return false;
        }
        return true;
    }

    static int ReadId(KFile* file) {
        int32_t id = 0;
        return file->ReadInt(id) ? id : 0;
    }
};
