#pragma once

#include <QStringList>
#include <QWidget>

// The window of the information pane: lines of text painted on a light
// blue ground inside a sunken frame, from (10, 5), a non-empty line taking
// the height of "A" plus 2, an empty one half that height. No clipping, no
// scrolling.
class CInfoWnd : public QWidget {
public:
    static constexpr int kLeft = 10;
    static constexpr int kTop = 5;

    explicit CInfoWnd(QWidget* parent = nullptr);

    // Appends the line and repaints.
    void AddLine(const QString& text);
    // Empties the lines without a repaint.
    void ClearLines() { m_lines.clear(); }
    const QStringList& GetLines() const { return m_lines; }
    // The top of each line as painted.
    QList<int> LineTops() const;
    // The room the lines take as painted, margins included.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_lines;
};
