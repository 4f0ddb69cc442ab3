#pragma once

#include <QWidget>

class LayplanExcelFiles;

// The export program's window "小排料图输出": the marker drawn from the
// polylines and "保存..." (1), which writes the workbook where the user
// chooses (*.xlsx).
class CLayplanExcelWnd : public QWidget {
public:
    static constexpr const char* kCaption = "小排料图输出";
    static constexpr const char* kFilter = "Excel文件(*.xlsx)|*.xlsx||";

    // The files are not owned and outlive the window.
    explicit CLayplanExcelWnd(const LayplanExcelFiles& files, QWidget* parent = nullptr);

    // Asks for the path and writes; false when cancelled or not written
    // (then with the message).
    bool OnSave();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const LayplanExcelFiles& m_files;
};
