#pragma once

#include <memory>
#include <string>
#include <vector>

class KLayer;
class KMaker;
class KMakerUi;
class KMMarkEnding;
class KSizeTable;

// One entry of a multiple-selection list of the import and update dialogs.
struct KListEntry {
    std::string text;
    bool selected = false;
};
using KListEntries = std::vector<KListEntry>;

// The pattern file the import and update dialogs hold: its layer and size
// table, none until a read succeeds. A read goes into scratch objects, so a
// damaged or refused file leaves the holder without a file.
class KPatternFileData {
public:
    static constexpr const char* kFilter = "打板文件(*.KPD)|*.KPD|All Files (*.*)|*.*||";
    static constexpr const char* kDefaultExtension = "*.KPD";
    static constexpr const char* kDamaged = "文件可能被损坏,读取失败!";
    static constexpr const char* kNotGraded = "纸样文件没有放码或放码错误,请重新放码!";
    static constexpr const char* kIncomplete = "纸样文件放码不完整,请重新放码!";
    // One turn, as the pieces are turned back onto their grain.
    static constexpr double kFullTurn = 6.28318530716;

    KPatternFileData();
    ~KPatternFileData();
    KPatternFileData(const KPatternFileData&) = delete;
    KPatternFileData& operator=(const KPatternFileData&) = delete;

    // Drops the file held, then reads the pattern file at path. A protected
    // file asks the ui for its password (none, a wrong or a cancelled one
    // refuses it silently); a damaged one says so. False without a file.
    bool Read(const std::string& path, KMakerUi* ui);
    void Clear();
    bool HasFile() const { return m_layer && m_sizes; }
    KLayer* GetLayer() const { return m_layer.get(); }

    // The layer's group names in order and the column names of the size
    // table's current group, as unselected entries.
    KListEntries GroupEntries() const;
    KListEntries SizeEntries() const;

    // Every visible piece of every group must hold the same, non-zero count
    // of graded pieces; otherwise the message and false.
    bool CheckGrading() const;

private:
    std::unique_ptr<KLayer> m_layer;
    std::unique_ptr<KSizeTable> m_sizes;
};

// The file chooser for a pattern file, starting in the settings' pattern
// folder; false when cancelled.
bool ChoosePatternFile(KMaker& maker, std::string& path);

// Empties the shown path and both lists and reads the file; on success the
// path is shown and the lists hold the file's groups and sizes, unselected.
bool ReadPatternFile(KPatternFileData& file, const std::string& path, KMakerUi* ui,
                     std::string& shownPath, KListEntries& groups, KListEntries& sizes);

// The file name the marker gives a pattern file: between the path's last
// "/" and its last "."; empty without a "." after the last "/".
std::string PatternFileName(const std::string& path);

// Puts a converted marker piece at (0, 0), turns it so its grain runs along
// x (a grain line of other than two points counts as angle 0) and refreshes
// its outer outline's box and area.
void ShapeImportedPiece(KMMarkEnding& piece);
