#pragma once

// A digitizer document as the host runs it, for tests of the tools and of the
// program: a program folder of its own with a test profile, the document, the
// fake view and the tool registry; puck records are dispatched as the host
// does (board position plus the document origin; a record with a key goes to
// DigitPress, one without to DigitMove; a repeat of the last record is
// dropped) and mouse input arrives in world millimetres.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "digitizer/testing/kfakedigitview.h"
#include "digitizer/testing/ktracefolder.h"
#include "digitizer/tools/itoolcommands.h"
#include "digitizer/tools/kbasedoc.h"

class KDLayer;
class KDigitManager;

class KDigitSession {
public:
    // One puck record: the function and key as decoded (key 0: a move) and
    // the board position in millimetres.
    struct Puck {
        long function;
        char key;
        double x;
        double y;
    };

    // The test profile: template "AA XXXXX YYYYY", ten counts a millimetre,
    // origin at the upper left, a board 1200 wide and 1000 long.
    static constexpr const char* kFormat = "AA XXXXX YYYYY";

    explicit KDigitSession(const std::string& name);
    KDigitSession(const KDigitSession&) = delete;
    KDigitSession& operator=(const KDigitSession&) = delete;
    ~KDigitSession();

    // Writes the test profile, selected, into the program folder's
    // "SysData", for a document made afterwards.
    static void WriteTestProfile();

    // A press of the first key bound to the function (or '?' when none is).
    Puck Press(long function, double x, double y) const;
    static Puck Move(double x, double y) { return {-1, 0, x, y}; }
    // The record the test profile would send for the key at the place.
    static std::string Record(char key, double x, double y);

    // Registers the tool under the id and makes it current.
    ITool& Use(unsigned id, std::unique_ptr<ITool> tool);
    ITool* Tool() const { return m_commands.GetCurrTool(); }

    void Dispatch(const Puck& puck);
    void Dispatch(const std::vector<Puck>& pucks);
    // Decodes a raw record with the manager and dispatches it; false when it
    // does not decode.
    bool DispatchRecord(const std::string& record);

    // Mouse and keys to the current tool, in world millimetres.
    void LeftDown(double x, double y, unsigned flags = 0);
    void LeftUp(double x, double y, unsigned flags = 0);
    void LeftDouble(double x, double y, unsigned flags = 0);
    void MouseMove(double x, double y, unsigned flags = 0);
    void RightDown(double x, double y, unsigned flags = 0);
    void KeyDown(unsigned key);
    void KeyUp(unsigned key);
    void Click(double x, double y) {
        LeftDown(x, y);
        LeftUp(x, y);
    }

    KDLayer& Layer() { return *m_doc->_GetDLayer(); }
    KDigitManager& Manager() { return *m_doc->_GetDigitManager(); }
    KBaseDoc& Doc() { return *m_doc; }
    KFakeDigitView& View() { return m_view; }
    IToolCommands& Commands() { return m_commands; }
    const KTraceFolder& Folder() const { return m_folder; }

private:
    KTraceFolder m_folder;
    std::unique_ptr<KBaseDoc> m_doc;
    KFakeDigitView m_view;
    IToolCommands m_commands;
    std::optional<Puck> m_last;
};
