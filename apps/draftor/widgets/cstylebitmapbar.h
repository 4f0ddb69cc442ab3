#pragma once

#include "apps/draftor/widgets/draftorpane.h"

class CStyleBitmapWnd;

// The pane "款式图": the picture window at (1, 1), the pane's size less 2,
// framed by one pixel of the button-shadow colour. It takes no command.
class CStyleBitmapBar : public DraftorPane {
public:
    CStyleBitmapBar(unsigned id, const QString& title, QWidget* parent);

    void SetPicture(const QString& path);
    // Builds the window when it does not exist yet.
    CStyleBitmapWnd* GetPictureWnd();

protected:
    std::unique_ptr<QWidget> BuildContents() override;

private:
    CStyleBitmapWnd* m_picture = nullptr;  // child, once built
};
