// The plot manager's document: save as offers a name of a document file.
#include <gtest/gtest.h>

#include <filesystem>

#include "apps/plotdesk/document/plotdeskdoc.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/testing/ktestoutput.h"

TEST(PlotdeskDocument, SaveAsOffersTheTitleAsADocumentFile) {
    const std::filesystem::path folder = TestOutputDir() / "plotdesk" / "SaveAsOffersTheTitleAsADocumentFile";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    KRecordingPrompt prompt;
    KScriptedFileChooser chooser;
    PlotdeskDoc document;

    // Never saved: the title, and not the program's file beside it.
    chooser.QueuePath((folder / "jobs.pri").string());
    ASSERT_TRUE(document.OnFileSaveAs());
    // Saved: its own name, which has the extension already.
    chooser.QueueCancel();
    EXPECT_FALSE(document.OnFileSaveAs());
    // A new document is never saved again.
    document.OnNewDocument();
    chooser.QueueCancel();
    EXPECT_FALSE(document.OnFileSave());

    ASSERT_EQ(chooser.Requests().size(), 3u);
    const char* offered[] = {"Plotdesk.pri", "jobs.pri", "Plotdesk.pri"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(chooser.Requests()[i].save);
        EXPECT_EQ(chooser.Requests()[i].suggestedName, offered[i]) << i;
        EXPECT_EQ(chooser.Requests()[i].defaultExtension, "pri");
        EXPECT_EQ(chooser.Requests()[i].filter, "绘图文件 (*.pri)|*.pri||");
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "jobs.pri"));
    EXPECT_TRUE(prompt.Messages().empty());
}
