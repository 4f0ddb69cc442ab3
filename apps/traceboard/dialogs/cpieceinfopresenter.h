#pragma once

#include <string>
#include <vector>

class KDLayer;
class KDPattern;

// The piece information dialog's fields for the layer's selected piece, and
// its OK: the piece takes them, with "运用到全部" every piece of the layer
// takes all but the name, and a new group name joins the process's list.
class CPieceInfoPresenter {
public:
    static constexpr int kIdDialog = 149;
    static constexpr int kIdAll = 1039;
    static constexpr int kIdName = 1040;
    static constexpr int kIdCount = 1041;
    static constexpr int kIdDirection = 1042;
    static constexpr int kIdType = 1043;
    static constexpr int kIdGroup = 1044;
    static constexpr const char* kNotWhole = "请输入一个整数!";
    static constexpr const char* kPhraseFile = "SysData/piword.txt";

    // The items of the two lists, in order.
    static constexpr const char* kDirections[] = {"单向", "双向"};
    static constexpr const char* kTypes[] = {"净片", "毛片"};

    struct Fields {
        std::string name;
        std::string count;
        int direction = 0;  // an index into kDirections
        int type = 0;       // an index into kTypes
        std::string group;
        bool all = false;
    };

    // None is owned; the group names live as long as the program.
    CPieceInfoPresenter(KDLayer& layer, KDPattern& piece, std::vector<std::string>& groups);

    // Fills an empty group list with its first names and the fields from the
    // piece.
    void Open();
    Fields& GetFields() { return m_fields; }
    const std::vector<std::string>& GetGroups() const { return m_groups; }
    // The phrase file of the name edit, in the program folder.
    static std::string PhraseFile();
    // False (with the message) when the count is not a whole number: nothing
    // changes and the dialog stays open.
    bool Apply();

private:
    KDLayer& m_layer;
    KDPattern& m_piece;
    std::vector<std::string>& m_groups;
    Fields m_fields;
};
