#pragma once

#include <string>
#include <vector>

class KData;
class KMeasureItem;

// The tools' one way to the user: value entry, file choice and the cursor.
// Messages and yes/no questions go through KPrompt. The programs install an
// implementation over their dialogs, tests a scripted one. This base is what
// answers while nothing is installed: every entry and choice is cancelled and
// the cursor is left alone.
class KUiService {
public:
    KUiService() = default;
    KUiService(const KUiService&) = delete;
    KUiService& operator=(const KUiService&) = delete;
    virtual ~KUiService();

    // Modal entry of one value (either argument) or two: 1 when the user
    // confirmed and the values were written, 0 when cancelled or nothing to ask.
    virtual int EditData(KData* first, KData* second);
    // The filter has the classic "caption|patterns|...||" form of KFileChooser.
    // True with the chosen path; false when cancelled. An open choice starts
    // in the start folder (empty: where the chooser would).
    virtual bool ChooseOpenFile(const std::string& filter, const std::string& defaultExtension,
                                const std::string& startFolder, std::string& path);
    virtual bool ChooseSaveFile(const std::string& filter, const std::string& defaultExtension,
                                const std::string& suggestedName, std::string& path);
    // The 1-based index of the filter chosen with the last file answered.
    virtual int GetChosenFilter();
    // Masked entry of a document password: true with the typed text when
    // confirmed, false when cancelled.
    virtual bool EnterPassword(std::string& password);
    // The cursor picture with the id (the tools' cursor icons, 4001 and up).
    virtual void SetCursorId(unsigned id);

    // The tools' choices and the text entry. Each shows the caller's value
    // first and answers 1 with the chosen one written back; 0 when cancelled,
    // the value unchanged.
    // Linked copy: 0 horizontal, 1 vertical, 2 both.
    virtual int ChooseLinkType(int& type);
    // Fixed-length point: 0 horizontal, 1 vertical, 2 along the tangent.
    virtual int ChooseDingchangType(int& type);
    // Point grading type, 0..5.
    virtual int ChoosePointMarkType(int& type);
    // Page zoom: 1.0, 0.8, 0.5, 0.2 or 0.1.
    virtual int ChooseZoomScale(double& scale);
    // Piece copy: plain (both false) or flipped one way.
    virtual int ChoosePATCopy(bool& mirrorH, bool& mirrorV);
    // A free text's string; never answers 1 with an empty one.
    virtual int EditText(std::string& text);
    // Names a new measurement of the measured pieces (value type 4 length, 5
    // angle): 1 with the name and the pieces as the user left them (their
    // signs may have changed), 0 when cancelled.
    virtual int EditMeasureData(int dataType, std::vector<KMeasureItem>& items, std::string& name);

    // The installed service is not owned here; null uninstalls.
    static void Install(KUiService* service);
    static KUiService* Installed();
    // The installed service, or the cancelling base when none is.
    static KUiService& Current();
};
