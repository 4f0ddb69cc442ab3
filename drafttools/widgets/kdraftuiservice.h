#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include "frame/ui/kuiservice.h"
#include "platform/ui/kfilechooser.h"

// The tools' way to the user over this library's dialogs: value entry in
// the formula dialogs, the choice dialogs, the text dialog, file choice
// through KFileChooser, and the cursor pictures of the tools on the view's
// window.
class KDraftUiService : public KUiService {
public:
    // The window whose cursor the tools set; not owned, may be null.
    explicit KDraftUiService(QWidget* cursorWindow = nullptr) : m_cursorWindow(cursorWindow) {}

    void SetCursorWindow(QWidget* window) { m_cursorWindow = window; }

    int EditData(KData* first, KData* second) override;
    bool ChooseOpenFile(const std::string& filter, const std::string& defaultExtension,
                        const std::string& startFolder, std::string& path) override;
    bool ChooseSaveFile(const std::string& filter, const std::string& defaultExtension,
                        const std::string& suggestedName, std::string& path) override;
    int GetChosenFilter() override { return KFileChooser::ChosenFilter(); }
    void SetCursorId(unsigned id) override;
    int ChooseLinkType(int& type) override;
    int ChooseDingchangType(int& type) override;
    int ChoosePointMarkType(int& type) override;
    int ChooseZoomScale(double& scale) override;
    int ChoosePATCopy(bool& mirrorH, bool& mirrorV) override;
    int EditText(std::string& text) override;
    int EditMeasureData(int dataType, std::vector<KMeasureItem>& items, std::string& name) override;

    // The picture of a cursor id: our own drawings for the ids that have
    // one, the arrow for the others.
    static QCursor CursorFor(unsigned id);

private:
    QPointer<QWidget> m_cursorWindow;
};
