#pragma once

// Shared by the tests of the construction rules: a small drawing that owns
// objects, values and rules, recomputes, saves, loads and clones them the way
// a document does. The factory and the canvas they use are in
// installed_factory.h and pixel_canvas.h.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/file/kfile.h"
#include "core/model/base/kobject.h"
#include "core/model/base/kownedtables.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurveslippointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/rules/ksourcebeginpoint.h"
#include "core/model/rules/ksourceemptypoint.h"
#include "core/model/values/kdata.h"
#include "core/testing/ktablefile.h"

namespace rules_test {

inline void SetChain(KPolyline& chain, std::vector<double> x, std::vector<double> y) {
    chain.m_x = std::move(x);
    chain.m_y = std::move(y);
}

// The smallest document: owns its objects, values and rules, runs the rules
// in the order they were added, and saves each table as a count followed by
// factory id and record per entry (rule records framed by their length).
class Drawing : public KOwnedTables {
public:
    template <typename T, typename... Args>
    T* Add(Args&&... args) {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = item.get();
        Own(std::move(item));
        return raw;
    }
    void Own(std::unique_ptr<KObject> object) { objects.push_back(std::move(object)); }
    void Own(std::unique_ptr<KDataObject> value) { values.push_back(std::move(value)); }
    void Own(std::unique_ptr<KSource> rule) { rules.push_back(std::move(rule)); }

    // Runs every rule once, in order; the number that succeeded.
    int Recompute() {
        int done = 0;
        for (auto& rule : rules) {
            done += rule->Create() ? 1 : 0;
        }
        return done;
    }

    std::string Save() const {
        KReadData data;
        KTableFile::Collect(*this, data);
        KFile file;
        file.WriteInt(static_cast<int32_t>(objects.size()));
        for (const auto& object : objects) {
            file.WriteInt(object->GetObjectID());
            object->Save(&file, &data);
        }
        file.WriteInt(static_cast<int32_t>(values.size()));
        for (const auto& value : values) {
            file.WriteInt(value->GetDataID());
            value->Save(&file);
        }
        file.WriteInt(static_cast<int32_t>(rules.size()));
        for (const auto& rule : rules) {
            KFile record;
            rule->Save(&record, &data);
            file.WriteInt(static_cast<int32_t>(rule->GetSourceID()));
            file.WriteInt(static_cast<int32_t>(record.Bytes().size()));
            file.WriteBytes(record.Bytes());
        }
        return file.Bytes();
    }

    // Null when the bytes are not a good drawing.
    static std::unique_ptr<Drawing> Load(const std::string& bytes) {
        KNameSpace* factory = KGlobalData::GetNameSpace();
        auto drawing = std::make_unique<Drawing>();
        KReadData data;
        KFile file(bytes);
        int32_t count = 0;
        file.ReadInt(count);
        for (int32_t i = 0; i < count && file.ok(); ++i) {
            int32_t id = 0;
            file.ReadInt(id);
            std::unique_ptr<KObject> object(factory->CreateObject(id));
            if (!object || !object->Load(&file, &data)) {
                return nullptr;
            }
            data.AddObject(object.get());
            drawing->Own(std::move(object));
        }
        file.ReadInt(count);
        for (int32_t i = 0; i < count && file.ok(); ++i) {
            int32_t id = 0;
            file.ReadInt(id);
            std::unique_ptr<KDataObject> value = factory->CreateData(id);
            if (!value || !value->Load(&file)) {
                return nullptr;
            }
            data.AddData(value.get());
            drawing->Own(std::move(value));
        }
        file.ReadInt(count);
        for (int32_t i = 0; i < count && file.ok(); ++i) {
            int32_t id = 0, length = 0;
            file.ReadInt(id);
            file.ReadInt(length);
            const size_t end = file.GetPosition() + static_cast<size_t>(length);
            std::unique_ptr<KSource> rule(factory->CreateSource(id));
            if (!rule || !rule->Load(&file, &data) || file.GetPosition() != end) {
                return nullptr;
            }
            data.AddSource(rule.get());
            drawing->Own(std::move(rule));
        }
        return file.ok() && file.Remaining() == 0 ? std::move(drawing) : nullptr;
    }

    // A deep copy through a copy context with the installed factory, as the
    // undo snapshots take it.
    std::unique_ptr<Drawing> Clone() const {
        auto drawing = std::make_unique<Drawing>();
        static_cast<KOwnedTables&>(*drawing) =
            KTableFile::CloneTables(KGlobalData::GetNameSpace(), *this);
        return drawing;
    }

    template <typename T>
    T* Object(size_t index) const {
        return dynamic_cast<T*>(objects.at(index).get());
    }
    size_t IndexOf(const KObject* object) const {
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i].get() == object) {
                return i;
            }
        }
        return objects.size();
    }
};

}  // namespace rules_test
