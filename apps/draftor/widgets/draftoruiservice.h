#pragma once

#include <string>

#include "apps/draftor/dialogs/kpdfilepreview.h"
#include "apps/draftor/document/draftorpreviewchooser.h"
#include "core/widgets/excel/kqtworkbookui.h"
#include "drafttools/widgets/kdraftuiservice.h"
#include "platform/widgets/kqtfilechooser.h"
#include "platform/widgets/kqtfolderchooser.h"

// The program's way to the user for the document and the tools: the tools'
// dialogs, file choice over the platform's file dialog, matching the
// filter's patterns in any letter case (files named *.kpd and *.KPD both
// show), the open dialog with preview, the password entry, and (installed
// while it lives) the file and folder choosers and the workbooks' preview and
// clipboard.
class DraftorUiService : public KDraftUiService, public DraftorPreviewChooser {
public:
    DraftorUiService();
    ~DraftorUiService() override;

    bool ChooseOpenFile(const std::string& filter, const std::string& defaultExtension,
                        const std::string& startFolder, std::string& path) override;
    bool ChooseSaveFile(const std::string& filter, const std::string& defaultExtension,
                        const std::string& startFolder, const std::string& suggestedName,
                        std::string& path) override;
    // The open dialog with the preview of pattern or part files.
    bool ChoosePreviewFile(int kind, const std::string& filter, const std::string& startFolder,
                           std::string& path) override;
    int GetChosenFilter() override { return m_chosenFilter; }
    bool EnterPassword(std::string& password) override;

    // The classic filter with every pattern's letters matched in either case:
    // "Kpd|*.KPD||" becomes "Kpd|*.[kK][pP][dD]||". Captions stay.
    static std::string AnyCaseFilter(const std::string& filter);

private:
    KUiService* m_previous;
    int m_chosenFilter = 1;
    // The preview switch and kind, kept from one open dialog to the next.
    KpdFilePreview::State m_preview;
    KQtFileChooser m_files;
    KFileChooser* m_previousFiles;
    KQtFolderChooser m_folders;
    KFolderChooser* m_previousFolders;
    KQtWorkbookUi m_workbooks;
};
