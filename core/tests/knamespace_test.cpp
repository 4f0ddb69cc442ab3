/*
 * Tests the id-keyed factory that builds objects, values, rules and properties. Each id in the
 * sample tables must give an item that reports the same id, and ids outside those lists must give
 * null. A chain factory must ask the built-in factory before an added extension: the extension's
 * override of a built-in id is never reached, but its own ids are. The last two tests load the
 * sample bytes through the factory and clone the sample tables through it, and each time saving
 * must reproduce the sample bytes exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/testing/installed_factory.h"
#include "core/draw/style/kobjectproperty.h"
#include "platform/file/kfile.h"
#include "core/testing/ksampletables.h"
#include "core/testing/ktablefile.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/rules/ksourceemptypoint.h"
#include "core/model/values/kintdata.h"

namespace {

TEST(KNameSpace, EveryIdMakesItsOwnClass) {
    KNameSpace factory;
    for (int id : KSampleTables::kObjectIds) {
        std::unique_ptr<KObject> object(factory.CreateObject(id));
        ASSERT_NE(object, nullptr) << id;
        EXPECT_EQ(object->GetObjectID(), id);
    }
    for (int id : KSampleTables::kDataIds) {
        std::unique_ptr<KDataObject> value(factory.CreateData(id));
        ASSERT_NE(value, nullptr) << id;
        EXPECT_EQ(value->GetDataID(), id);
    }
    for (int id : KSampleTables::kSourceIds) {
        std::unique_ptr<KSource> rule(factory.CreateSource(id));
        ASSERT_NE(rule, nullptr) << id;
        EXPECT_EQ(rule->GetSourceID(), id);
    }
    // Property types are checked only for 1 to 3; the next test shows that 0, 4 and -1 give null.
    for (int id = 1; id <= 3; ++id) {
        std::unique_ptr<KObjectProperty> property(factory.CreateObjectProperty(id));
        ASSERT_NE(property, nullptr) << id;
        EXPECT_EQ(property->GetPropertyType(), id);
    }
}

TEST(KNameSpace, UnknownIdsGiveNothing) {
    KNameSpace factory;
    // Each list holds negatives, zero, gaps between known ids and large ids, none of which the
    // matching factory method may answer.
    for (int id : {-1, 0, 6, 7, 8, 9, 10, 13, 14, 16, 1001}) {
        EXPECT_EQ(factory.CreateObject(id), nullptr) << id;
    }
    for (int id : {0, 2, 86, 1000, 1009, -1001}) {
        EXPECT_EQ(factory.CreateSource(id), nullptr) << id;
    }
    for (int id : {-1, 0, 7, 1001}) {
        EXPECT_EQ(factory.CreateData(id), nullptr) << id;
    }
    for (int id : {0, 4, -1}) {
        EXPECT_EQ(factory.CreateObjectProperty(id), nullptr) << id;
    }
    for (int id : {-1, 0, 1, 5, 12, 1001}) {
        // Create returns an untyped pointer, and the base factory answers null for every id tried
        // here, including small ones such as 1 and 5.
        EXPECT_EQ(factory.Create(id), nullptr) << id;
    }
}

// An extending factory that also answers a built-in id, as derived
// factories do, and knows one object, rule and value of its own.
class Extension : public KNameSpace {
public:
    // kOwnId is the one id this extension answers for objects, values and Create alike.
    static constexpr int kOwnId = 40;
    class OwnPoint : public KPoint {
    public:
        int GetObjectID() const override { return kOwnId; }
    };
    // The counter proves, in the chain test, whether this override was reached. It also answers
    // KPoint::kObjectID, with an OwnPoint reporting 40, so reaching it for the built-in id would
    // change both the class and the reported id.
    std::unique_ptr<KObject> CreateObject(int id) override {
        ++asked;
        if (id == kOwnId || id == KPoint::kObjectID) {
            return std::make_unique<OwnPoint>();
        }
        return KNameSpace::CreateObject(id);
    }
    std::unique_ptr<KSource> CreateSource(int id) override {
        // Rule id 2 gives null in the base factory, so through a chain only this extension can
        // make it.
        if (id == 2) {
            return std::make_unique<KSourceEmptyPoint>();
        }
        return KNameSpace::CreateSource(id);
    }
    std::unique_ptr<KDataObject> CreateData(int id) override {
        if (id == kOwnId) {
            return std::make_unique<KIntData>();
        }
        return KNameSpace::CreateData(id);
    }
    // Returning the extension itself lets the chain test compare the result with the pointer it
    // kept.
    void* Create(int id) override { return id == kOwnId ? this : nullptr; }
    int asked = 0;
};

TEST(KNameSpace, ChainAsksTheBuiltInIdsFirst) {
    KChainNameSpace chain;
    auto extension = std::make_unique<Extension>();
    // The raw pointer is taken before ownership moves into the chain, so the test can still read
    // asked and compare Create's result.
    Extension* raw = extension.get();
    chain.AddNameSpace(std::move(extension));
    // Adding a null namespace is ignored, so the count stays at 1.
    chain.AddNameSpace(nullptr);
    EXPECT_EQ(chain.GetNameSpaceCount(), 1);

    std::unique_ptr<KObject> point(chain.CreateObject(KPoint::kObjectID));
    // The built-in factory answered first, so the point is not the extension's OwnPoint and asked
    // stays 0.
    EXPECT_EQ(dynamic_cast<Extension::OwnPoint*>(point.get()), nullptr);
    EXPECT_EQ(point->GetObjectID(), KPoint::kObjectID);
    EXPECT_EQ(raw->asked, 0);

    std::unique_ptr<KObject> own(chain.CreateObject(Extension::kOwnId));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetObjectID(), Extension::kOwnId);
    std::unique_ptr<KSource> rule(chain.CreateSource(2));
    ASSERT_NE(rule, nullptr);
    std::unique_ptr<KDataObject> value(chain.CreateData(Extension::kOwnId));
    EXPECT_NE(value, nullptr);
    // For kOwnId the base Create gives null, so the chain falls through to the extension, which
    // returns itself.
    EXPECT_EQ(chain.Create(Extension::kOwnId), raw);
    // Id 99 is known to neither factory, and Create(1) is answered by neither, so both give null.
    EXPECT_EQ(chain.CreateObject(99), nullptr);
    EXPECT_EQ(chain.Create(1), nullptr);
    // The extension does not override CreateObjectProperty, so property type 2 comes from the
    // built-in factory.
    std::unique_ptr<KObjectProperty> property(chain.CreateObjectProperty(2));
    EXPECT_NE(property, nullptr);
}

TEST(KNameSpace, EveryClassSavesAndReloadsByteIdentical) {
    KSampleTables sample;
    const std::string bytes = sample.Bytes();
    KNameSpace factory;
    KFile in(bytes);
    KReadData data;
    KTableFile::Tables loaded;
    // The load must use every byte and give exactly one loaded item per id in each sample list.
    ASSERT_TRUE(KTableFile::Load(&in, factory, data, loaded));
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_EQ(loaded.objects.size(), std::size(KSampleTables::kObjectIds));
    ASSERT_EQ(loaded.values.size(), std::size(KSampleTables::kDataIds));
    ASSERT_EQ(loaded.rules.size(), std::size(KSampleTables::kSourceIds));
    for (size_t i = 0; i < loaded.objects.size(); ++i) {
        // Loaded objects keep the order of kObjectIds.
        EXPECT_EQ(loaded.objects[i]->GetObjectID(), KSampleTables::kObjectIds[i]);
    }
    // A rule's destinations get the rule as their source.
    EXPECT_EQ(loaded.objects[1]->GetSource(), loaded.rules[1].get());
    KFile out;
    ASSERT_TRUE(KTableFile::Save(&out, data));
    // Saving the data that the load collected must give back the very same bytes.
    EXPECT_EQ(out.Bytes(), bytes);
}

TEST(KNameSpace, ClonesComeFromTheCopysFactory) {
    KSampleTables sample;
    KNameSpace factory;
    // With a null factory installed for this scope, the clones can only come from the factory
    // passed to CloneTables.
    InstalledFactory none(nullptr);
    KTableFile::Tables owned = KTableFile::CloneTables(&factory, sample.GetTables());
    KReadData clones;
    // Collect lists the owned clones in a KReadData so that Save can write them as tables.
    KTableFile::Collect(owned, clones);
    ASSERT_EQ(owned.objects.size(), std::size(KSampleTables::kObjectIds));
    ASSERT_EQ(owned.values.size(), std::size(KSampleTables::kDataIds));
    ASSERT_EQ(owned.rules.size(), std::size(KSampleTables::kSourceIds));
    // The clones write the same tables as the originals.
    KFile out;
    ASSERT_TRUE(KTableFile::Save(&out, clones));
    EXPECT_EQ(out.Bytes(), sample.Bytes());
}

}  // namespace
