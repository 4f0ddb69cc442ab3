#pragma once

#include "apps/layplan/dialogs/kmarkerfilepreview.h"
#include "platform/ui/kfilechooser.h"

// While it lives, the installed file chooser in place of the program's Qt
// one (any other chooser stays): open choices show the marker file open
// dialog with its preview of the kind of a marker file; save choices go to
// the chooser installed before. The open command wraps its choice in one.
class KpdPreviewChooser : public KFileChooser {
public:
    // The state is not owned and must outlive the chooser.
    explicit KpdPreviewChooser(KMarkerFilePreview::State& state);
    ~KpdPreviewChooser() override;
    KpdPreviewChooser(const KpdPreviewChooser&) = delete;
    KpdPreviewChooser& operator=(const KpdPreviewChooser&) = delete;

    bool ChooseOpen(const std::string& title, const std::string& filter,
                    const std::string& defaultExtension, const std::string& startFolder,
                    std::string& path) override;
    bool ChooseSave(const std::string& filter, const std::string& defaultExtension,
                    const std::string& startFolder, const std::string& suggestedName,
                    std::string& path) override;

private:
    KMarkerFilePreview::State& m_state;
    KFileChooser* m_previous;
};
