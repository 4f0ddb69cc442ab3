// Saving the current frame as a part file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "apps/draftor/tests/draftortestworld.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/model/kdepartment.h"

// Runs the real document from DraftorTestWorld, with its scripted file chooser (m_ui) and
// recording prompt (m_prompt).
class DraftorPartFile : public DraftorTestWorld {};

TEST_F(DraftorPartFile, SavesTheFrameAsAPartThatLoadsAgain) {
    AddPointAndLine();
    ASSERT_TRUE(m_doc->CanSavePart());
    m_ui.QueuePath(Path("front.PART").string());
    ASSERT_TRUE(m_doc->OnSavePart());
    const std::string bytes = ReadFileBytes(Path("front.PART"));
    // The saved file begins with KDepartment's magic text, which is the first check LoadDepartment
    // can rely on.
    EXPECT_EQ(bytes.substr(0, KDepartment::kMagicSize), "DEPARTMENT");

    // The file is read back into a fresh layer, not the document's. If the layer has no selected
    // frame, one is added and selected so the part has a frame to load into.
    KLayer layer;
    KFrame* frame = layer.GetSelFrame();
    if (!frame) {
        layer.AddFrame(std::make_unique<KFrame>());
        frame = layer.GetAtFrame(0);
        layer.SetSelFrame(frame);
    }
    KSizeTable sizes;
    KDepartment part;
    // The part needs its type, layer, frame and size table set before LoadDepartment, which
    // returns 1 on success.
    part.SetDepartmentType(KDepartment::kFrameType);
    part.SetLayer(&layer);
    part.SetFrame(frame);
    part.SetSizeTable(&sizes);
    KFile file(bytes);
    ASSERT_EQ(part.LoadDepartment(&file), 1);
    EXPECT_EQ(frame->GetPointCount(), 1);
    EXPECT_EQ(frame->GetLineCount(), 1);
}

TEST_F(DraftorPartFile, AFailedSaveSaysSoAndKeepsTheOldFile) {
    AddPointAndLine();
    WriteBytes(Path("old.PART"), "old");
    // A folder in the way of the rename: nothing is written over it.
    std::filesystem::create_directory(Path("blocked.PART"));
    m_ui.QueuePath(Path("blocked.PART").string());
    EXPECT_FALSE(m_doc->OnSavePart());
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_EQ(m_prompt.Messages()[0], DraftorDoc::kSaveFailed);
    EXPECT_EQ(m_prompt.Captions()[0], DraftorDoc::kSaveCaption);
    EXPECT_EQ(ReadFileBytes(Path("old.PART")), "old");

    // Cancelled: nothing written, nothing said.
    m_ui.QueueCancel();
    EXPECT_FALSE(m_doc->OnSavePart());
    EXPECT_EQ(m_prompt.Messages().size(), 1u);
}

TEST_F(DraftorPartFile, OnlyAPlainFrameWithObjectsCanBeSaved) {
    // An empty frame cannot be saved. After KToolLayer::Build adds objects it can, but once the
    // layer's rectangle frame is selected, both the check and the save refuse.
    EXPECT_FALSE(m_doc->CanSavePart());  // empty frame
    KToolLayer layer = KToolLayer::Build(*m_doc->GetLayer());
    EXPECT_TRUE(m_doc->CanSavePart());
    m_doc->GetLayer()->SetSelFrame(layer.rectangle);
    EXPECT_FALSE(m_doc->CanSavePart());
    EXPECT_FALSE(m_doc->OnSavePart());
}
