#pragma once

#include <QDialog>

#include "apps/layport/convert/layportconverter.h"

class QListWidget;

// "格式转换": converts one older marker file (1000) or a folder of them
// (1001) and logs what it converted in the list 1002; "退出" (1) closes,
// the about button (16) shows the about box.
class LayportDlg : public QDialog {
public:
    static constexpr int kIdDialog = 102;
    static constexpr int kIdConvertFile = 1000;
    static constexpr int kIdConvertFolder = 1001;
    static constexpr int kIdLog = 1002;
    static constexpr int kIdAbout = 16;

    explicit LayportDlg(QWidget* parent = nullptr);
    QListWidget* GetLog() const { return m_log; }

private:
    // Appends the converter's new log lines; lines are never removed.
    void ShowLog();
    void OnAbout();

    LayportConverter m_converter;
    QListWidget* m_log = nullptr;
};

// "关于 LayportClass" with the icon, the version line and "确定".
class LayportAboutDlg : public QDialog {
public:
    static constexpr int kIdDialog = 100;
    explicit LayportAboutDlg(QWidget* parent = nullptr);
};
