/*
 * Tests KDocument: what OnNewDocument builds, when a document counts as empty, and what
 * DeleteContents and SetLayer do to the layer. Further tests check that the static accessors reach
 * only a live document and that selection and hot-object calls act through its layer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizerow.h"
#include "core/model/sizetable/ksizetable.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {

// Installs a size table with one row for the length of a test.
class SizeTableScope {
public:
    // The previous table is captured before it is replaced. The destructor body restores it before
    // m_table is destroyed, so the global never points at a dead table.
    SizeTableScope() : m_previous(KGlobalData::GetSysSizeTable()) {
        KGlobalData::SetSysSizeTable(&m_table);
    }
    ~SizeTableScope() { KGlobalData::SetSysSizeTable(m_previous); }
    KSizeTable& Table() { return m_table; }

private:
    KSizeTable m_table;
    KSizeTable* m_previous;
};

}  // namespace

TEST(KDocument, ANewDocumentHasItsFrameAndFourGroups) {
    KDocument document;
    // OnNewDocument answers 1 on success.
    ASSERT_EQ(document.OnNewDocument(), 1);
    const KLayer* layer = document.GetLayer();
    EXPECT_EQ(layer->GetName(), "款式图");
    ASSERT_EQ(layer->GetFrameCount(), 1);
    EXPECT_EQ(layer->GetAtFrame(0)->GetName(), "款式");
    EXPECT_EQ(layer->GetSelFrame(), layer->GetAtFrame(0));
    // The static accessor reaches the same frame, which shows the new document is the current one.
    EXPECT_EQ(KDocument::GetCurrFrame(), layer->GetAtFrame(0));
    EXPECT_EQ(layer->GetPatternCount(), 0);

    struct Group {
        const char* name;
        long color;
    };
    const Group groups[] = {
        {"面料", 0xB1D8FE}, {"里料", 0xB5FFFF}, {"衬料", 0xC1FDC1}, {"净样", 0xF1D3FE}};
    ASSERT_EQ(layer->GetPatternGroupCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const KPatternGroup* group = layer->GetAtPatternGroup(i);
        EXPECT_EQ(group->GetName(), groups[i].name);
        EXPECT_EQ(group->GetColor(), groups[i].color) << groups[i].name;
        EXPECT_EQ(group->GetPatternCount(), 0);
    }
    EXPECT_EQ(layer->GetSelGroup(), layer->GetAtPatternGroup(0));
}

TEST(KDocument, IsEmptyUntilAnObjectIsAdded) {
    KDocument document;
    document.OnNewDocument();
    EXPECT_EQ(document.IsEmptyDocument(), 1);
    // The frame takes ownership of the released raw pointer.
    KDocument::GetCurrFrame()->AddPoint(std::make_unique<KPoint>(1, 2).release());
    EXPECT_EQ(document.IsEmptyDocument(), 0);

    // A piece with an object counts as well, frames empty or not.
    KDocument second;
    second.OnNewDocument();
    auto piece = std::make_unique<KPattern>();
    // The piece shares the layer's data frame before it receives its point, as KToolLayer::Piece
    // does.
    piece->SetDataFrame(second.GetLayer()->GetDataFrame());
    piece->AddPoint(std::make_unique<KPoint>(3, 4).release());
    second.GetLayer()->AddPattern(std::move(piece));
    EXPECT_EQ(second.IsEmptyDocument(), 0);

    // Without a layer there is nothing.
    std::unique_ptr<KLayer> old = second.SetLayer(nullptr);
    EXPECT_EQ(second.IsEmptyDocument(), 1);
}

TEST(KDocument, DeleteContentsEmptiesTheSameLayerAndTheSizeTable) {
    SizeTableScope sizes;
    sizes.Table().GetSizeGroup().AddRow(KSizeRow());
    sizes.Table().SetTableName("table");
    // The added row and name make the table non-empty, so the later IsEmpty() of 1 shows
    // DeleteContents cleared it.
    ASSERT_EQ(sizes.Table().IsEmpty(), 0);

    KDocument document;
    document.OnNewDocument();
    const KLayer* before = document.GetLayer();
    document.DeleteContents();
    // The layer object survives DeleteContents and only its frames and groups are removed.
    EXPECT_EQ(document.GetLayer(), before);
    EXPECT_EQ(before->GetFrameCount(), 0);
    EXPECT_EQ(before->GetPatternGroupCount(), 0);
    EXPECT_EQ(sizes.Table().IsEmpty(), 1);
}

TEST(KDocument, SetLayerHandsBackTheOldLayerUntouched) {
    KDocument document;
    document.OnNewDocument();
    KLayer* old = document.GetLayer();
    std::unique_ptr<KLayer> returned = document.SetLayer(std::make_unique<KLayer>());
    EXPECT_EQ(returned.get(), old);
    // The handed-back layer still has the frame and four groups that OnNewDocument gave it.
    EXPECT_EQ(returned->GetFrameCount(), 1);
    EXPECT_EQ(returned->GetPatternGroupCount(), 4);
    EXPECT_NE(document.GetLayer(), old);
    EXPECT_EQ(KDocument::GetTopLayer(), document.GetLayer());
}

TEST(KDocument, StaticsAnswerNothingWithoutADocument) {
    // CreateAll and InitLayer are called with no document only to show that they return.
    auto check = [] {
        EXPECT_EQ(KDocument::GetCurrent(), nullptr);
        EXPECT_EQ(KDocument::GetTopLayer(), nullptr);
        EXPECT_EQ(KDocument::GetDataFrame(), nullptr);
        EXPECT_EQ(KDocument::GetCurrFrame(), nullptr);
        EXPECT_EQ(KDocument::GetSelObjectCount(), 0);
        EXPECT_EQ(KDocument::GetAtSelObject(0), nullptr);
        EXPECT_EQ(KDocument::FindHotObject(nullptr), 0);
        KDocument::CreateAll(nullptr);
        KDocument::InitLayer(nullptr);
    };
    check();
    {
        // While it lives, this document is what the statics reach.
        KDocument document;
        document.OnNewDocument();
        EXPECT_EQ(KDocument::GetCurrent(), &document);
        EXPECT_NE(KDocument::GetDataFrame(), nullptr);
    }
    // The destroyed document is no longer reachable.
    check();
}

TEST(KDocument, SelectionAndHotObjectsGoThroughTheLayer) {
    KDocument document;
    document.OnNewDocument();
    // The selection and hot lists hold pointers to these stack points. Both lists are cleared
    // before a and b go out of scope.
    KPoint a(1, 1), b(2, 2);
    KDocument::AddSelObject(&a);
    KDocument::AddSelObject(&b);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 2);
    // Removing index 0 drops a, so b moves to index 0. SetSelObject then replaces the whole
    // selection with a alone.
    KDocument::RemoveAtSelObject(0);
    EXPECT_EQ(KDocument::GetAtSelObject(0), &b);
    KDocument::SetSelObject(&a);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 1);
    KDocument::RemoveAllSelObject();
    EXPECT_EQ(KDocument::GetSelObjectCount(), 0);

    KDocument::SetHotObject(&a);
    // FindHotObject answers 1 for an object in the hot list and 0 otherwise.
    EXPECT_EQ(KDocument::FindHotObject(&a), 1);
    EXPECT_EQ(KDocument::FindHotObject(&b), 0);
    KDocument::RemoveAllHotObject();
    EXPECT_EQ(KDocument::GetHotObjectCount(), 0);
}
