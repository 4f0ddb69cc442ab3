#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

// The shown line edits of the window (at any depth, inside spin and combo
// boxes too) that cannot show the text whole in their own font: the width
// the text takes in a line edit (its glyphs, their overhang and the cursor)
// against the edit's contents rectangle less its text margins and the two
// pixels a line edit keeps free on either side. Such an edit scrolls to the
// text's end and hides its first characters. Each named by id and width.
inline std::vector<std::string> EditsHidingText(const QWidget& window, const QString& text) {
    std::vector<std::string> hiding;
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(&window)) continue;
        const QFontMetrics metrics(edit->font());
        const int needed = metrics.horizontalAdvance(text) + 1 + std::max(0, -metrics.minLeftBearing()) +
                           std::max(0, -metrics.minRightBearing());
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.rect = edit->contentsRect();
        frame.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
        const int room = contents.marginsRemoved(edit->textMargins()).width() - 2 * 2;
        if (needed > room) {
            const QWidget* named = edit->objectName().isEmpty() ? edit->parentWidget() : edit;
            hiding.push_back(named->objectName().toStdString() + " " + std::to_string(room) + "<" +
                             std::to_string(needed));
        }
    }
    return hiding;
}
