#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

// Draws one style picture fitted into the window with its proportions kept
// and centred, on white. The picture is read by QImage (the format from the
// file name's extension); a file that does not read leaves the window white.
class CStyleBitmapWnd : public QWidget {
public:
    explicit CStyleBitmapWnd(QWidget* parent = nullptr);

    // Drops the current picture first, so a failed read shows none.
    void LoadPicture(const QString& path);
    bool HasPicture() const { return m_picture.has_value(); }
    // Where a picture of that size is drawn in the client rectangle.
    static QRect FitRect(const QRect& client, const QSize& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QImage> m_picture;
};
