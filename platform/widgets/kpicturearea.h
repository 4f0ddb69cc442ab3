#pragma once

#include <QImage>
#include <QWidget>

// A square area that shows a picture fitted into it with its proportions
// (FitPicture) inside a grey frame, and nothing but the frame without one.
// The picture is the owner's and is read at each paint.
class KPictureArea : public QWidget {
public:
    KPictureArea(const QImage& picture, int id, int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& m_picture;
};
