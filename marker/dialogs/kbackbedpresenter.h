#pragma once

#include <string>

class KMaker;

// The back bed of the selected bed: the placed groups of the first bed of
// another marker file, shown under the bed; an empty path removes it.
class KBackBedPresenter {
public:
    static constexpr int kIdDialog = 10030;
    static constexpr const char* kCaption = "背景排料设置";
    static constexpr int kIdPath = 10000;
    static constexpr const char* kPathLabel = "文件路径";
    static constexpr int kIdChoose = 10001;
    static constexpr const char* kChooseText = "打开...";
    static constexpr const char* kFilter = "排料文件(*.KMD)|*.KMD|所有文件(*.*)|*.*||";
    static constexpr const char* kRemoveQuestion = "排料底图将被删除,是否真的需要删除?";
    static constexpr const char* kRemoveCaption = "底图";
    static constexpr const char* kOpenFailed = "文件打开失败!";
    static constexpr const char* kOpenCaption = "打开";

    // The controller is not owned and must outlive the presenter.
    explicit KBackBedPresenter(KMaker& maker) : m_maker(maker) {}

    // Button 10001: a marker file chosen, starting in the settings' marker
    // folder; nothing without a marker layer or an installed ui. True when
    // the path changed.
    bool OnChoose();
    // OK: removes (after the question) or sets the back bed; false keeps
    // the dialog open.
    bool OnOK();

    const std::string& GetPath() const { return m_path; }

private:
    bool RemoveBackBed();

    KMaker& m_maker;
    std::string m_path;
};
