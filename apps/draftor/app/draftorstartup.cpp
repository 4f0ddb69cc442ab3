/*
 * Resets the numeric locale to "C", and makes the four folders named by the settings and the
 * autosave folder under the program folder.
 */
#include "apps/draftor/app/draftorstartup.h"

#include <clocale>

#include "apps/draftor/document/draftorautosavename.h"
#include "core/model/registry/ksystemsetting.h"
#include "platform/file/ksavename.h"

void DraftorStartup::ResetNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

void DraftorStartup::MakeSettingFolders(const KSystemSetting& setting,
                                        const std::filesystem::path& programFolder) {
    for (const std::string* folder :
         {&setting.PatternPath, &setting.DigitizerPath, &setting.PartPath, &setting.PltPath}) {
        // Each folder is made in turn, and a failure is neither checked nor reported here.
        KSaveName::MakeFolder(*folder);
    }
    KSaveName::MakeFolder(programFolder / DraftorAutoSaveName::kFolder);
}
