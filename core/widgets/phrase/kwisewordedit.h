#pragma once

#include <QLineEdit>

#include <string>

// An edit that offers the phrases of its phrase file: a right click opens the
// picker, and a phrase taken replaces the whole text. The right button
// belongs to the picker, so the edit shows no context menu.
class KWiseWordEdit : public QLineEdit {
public:
    explicit KWiseWordEdit(QWidget* parent = nullptr);

    void SetFileName(const std::string& path) { m_fileName = path; }
    const std::string& GetFileName() const { return m_fileName; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::string m_fileName;
};
