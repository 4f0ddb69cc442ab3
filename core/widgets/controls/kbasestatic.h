#pragma once

#include <QLabel>

// A label that draws only its text, as it stands (one line, no wrapping), at
// its top-left corner in the parent's font over a transparent background, so
// the dialog's background picture shows through.
class KBaseStatic : public QLabel {
public:
    explicit KBaseStatic(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
