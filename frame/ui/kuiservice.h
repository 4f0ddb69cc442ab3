#pragma once

#include <cstdint>
#include <string>
#include <vector>

class KData;
class KFrame;
class KMeasureItem;
class KFlagData;
class KNetData;
class KSewData;
class KSymbolData;
class KZhiKouLineData;
struct KSewInfo;

// What the seam dialogs answer for the picked edges: the allowance texts of
// the two ends, their corner types and corner value texts, and the fold flag.
struct KSewAnswer {
    std::string startSew;
    std::string endSew;
    int startType = 0;
    int endType = 0;
    std::string startValue;
    std::string endValue;
    int hem = 0;
};
class KPattern;
class KVertexList;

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
    // True with the chosen path; false when cancelled. A choice starts in the
    // start folder (empty: where the chooser would); a save choice offers the
    // suggested name there (one with a folder of its own starts there).
    virtual bool ChooseOpenFile(const std::string& filter, const std::string& defaultExtension,
                                const std::string& startFolder, std::string& path);
    virtual bool ChooseSaveFile(const std::string& filter, const std::string& defaultExtension,
                                const std::string& startFolder, const std::string& suggestedName,
                                std::string& path);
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
    // Point grading copy: options (Y mode << 16) | X mode, modes 1 copy, 2
    // copy reversed, 0 zero, 4 keep; the axis angle in radians.
    virtual int ChoosePointMarkCopy(uint32_t& options, double& angle);
    // A free text's string; never answers 1 with an empty one.
    virtual int EditText(std::string& text);
    // Names a new measurement of the measured pieces (value type 4 length, 5
    // angle): 1 with the name and the pieces as the user left them (their
    // signs may have changed), 0 when cancelled.
    virtual int EditMeasureData(int dataType, std::vector<KMeasureItem>& items, std::string& name);
    // The piece measurement viewer: mode 2 the seam lengths of the piece per
    // size, mode 1 the measured items' lengths; 1 when closed with OK.
    virtual int ViewPatMeasure(int mode, KFrame* piece, const std::vector<KMeasureItem>& items);
    // The choice of one of the pieces: 1 with the chosen piece written.
    virtual int SelectPattern(const std::vector<KPattern*>& patterns, KPattern*& chosen);
    // The choice between the two parts of a split (a title replaces the
    // caption when not empty): 1 with whether each part was selected.
    virtual int SelectSplitPart(const KVertexList* first, const KVertexList* second, bool mustSelect,
                                const std::string& title, bool& selectFirst, bool& selectSecond);

    // The piece dialogs the tools open. Each answers 1 on OK with its object
    // changed in place (or its values written back), 0 when cancelled with
    // nothing changed.
    // Seam allowance of edges, filled from the first edge's record (null when
    // it has none); OK also stores the default allowance into the seam data.
    virtual int EditSew(KSewData& sew, KSewInfo* first, int hemAllowed, KSewAnswer& answer);
    // The inner seam: only the two amounts asked, the corners kept.
    virtual int EditInnerSew(KSewData& sew, KSewInfo* first, int hemAllowed, KSewAnswer& answer);
    // Marks of one kind (inner 1, outer notches 0): the first shown, every
    // one given the type.
    virtual int EditFlags(const std::vector<KFlagData*>& marks, int inner);
    virtual int EditSymbol(KSymbolData& symbol);
    // The same for one of several selected symbols (then its name is not
    // shown); by default the single form.
    virtual int EditSymbols(KSymbolData& symbol, bool several);
    virtual int EditZhiKouLine(KZhiKouLineData& line);
    virtual int EditNet(KNetData& grid);
    // Shrinkage rates in percent.
    virtual int EditShrink(double& horizontal, double& vertical);
    // Simulation point count; -1 computes it.
    virtual int EditSimulate(int& count);

    // The installed service is not owned here; null uninstalls.
    static void Install(KUiService* service);
    static KUiService* Installed();
    // The installed service, or the cancelling base when none is.
    static KUiService& Current();
};
