#pragma once

#include <string>

// Open and save file choices. The programs install an implementation over
// QFileDialog; tests install a KScriptedFileChooser. With nothing installed
// every choice is cancelled.
//
// The filter is the classic form "PLT Files (*.plt)|*.plt|All Files (*.*)|*.*||":
// pairs of a caption and its patterns, separated by '|'. The default extension
// (without the dot) is added to a typed name that has none. An open choice
// starts in the given folder; an empty one leaves the start to the chooser.
// A save choice starts in its start folder with the suggested name (a name
// with a folder of its own starts there); both may be empty. An open choice
// may give the dialog a caption (the title); an empty one leaves the
// chooser's own.
class KFileChooser {
public:
    virtual ~KFileChooser();

    // True with the chosen path; false when the user cancelled.
    virtual bool ChooseOpen(const std::string& title, const std::string& filter,
                            const std::string& defaultExtension, const std::string& startFolder,
                            std::string& path) = 0;
    virtual bool ChooseSave(const std::string& filter, const std::string& defaultExtension,
                            const std::string& startFolder, const std::string& suggestedName,
                            std::string& path) = 0;

    // The installed chooser is not owned here.
    static void Install(KFileChooser* chooser);
    static KFileChooser* Installed();

    static bool Open(const std::string& filter, const std::string& defaultExtension,
                     std::string& path);
    static bool Open(const std::string& filter, const std::string& defaultExtension,
                     const std::string& startFolder, std::string& path);
    static bool Open(const std::string& title, const std::string& filter,
                     const std::string& defaultExtension, const std::string& startFolder,
                     std::string& path);
    static bool Save(const std::string& filter, const std::string& defaultExtension,
                     const std::string& suggestedName, std::string& path);
    static bool Save(const std::string& filter, const std::string& defaultExtension,
                     const std::string& startFolder, const std::string& suggestedName,
                     std::string& path);

    // The 1-based index of the filter chosen with the last path answered (1
    // before any), and the installed chooser's (1 without one).
    int GetChosenFilter() const { return m_chosenFilter; }
    static int ChosenFilter();

protected:
    void SetChosenFilter(int index) { m_chosenFilter = index; }

private:
    int m_chosenFilter = 1;
};
