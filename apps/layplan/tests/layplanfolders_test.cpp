// The programs share one program folder: Layplan finds what Draftor writes
// where Draftor writes it.
#include <gtest/gtest.h>

#include <filesystem>

#include "apps/layplan/app/layplanprocess.h"
#include "core/model/registry/ksystemsetting.h"
#include "marker/dialogs/kimportpatternpresenter.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/kscriptedfilechooser.h"

namespace {

std::filesystem::path Normal(const std::filesystem::path& path) {
    return (path.lexically_normal() / "").lexically_normal();
}

TEST(LayplanFolders, ImportStartsWhereDraftorSavesPatterns) {
    // Draftor's Save As offers its pattern folder, by default beside Draftor.
    KProgramFolder::OverrideForTesting(VZ_DRAFTOR_FOLDER);
    const KSystemSetting draftor;
    KProgramFolder::OverrideForTesting(VZ_LAYPLAN_FOLDER);
    {
        LayplanProcess process(KProgramFolder::Get());
        KScriptedFileChooser chooser;
        chooser.QueueCancel();
        KImportPatternPresenter import(process.GetMaker());
        import.OnRead();
        ASSERT_EQ(chooser.Requests().size(), 1u);
        EXPECT_EQ(Normal(chooser.Requests()[0].startFolder), Normal(draftor.PatternPath));
    }
    KProgramFolder::OverrideForTesting({});
}

}  // namespace
