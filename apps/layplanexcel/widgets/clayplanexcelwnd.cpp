/*
 * Paints the marker picture across the whole width, above a band kept for the save button, and
 * saves through the installed file chooser and prompt. The picture is drawn again from the
 * polylines on every paint.
 */
#include "apps/layplanexcel/widgets/clayplanexcelwnd.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "apps/layplanexcel/app/layplanexcelfiles.h"
#include "apps/layplanexcel/widgets/layplanexcelpicture.h"
#include "platform/ui/kfilechooser.h"
#include "platform/ui/kprompt.h"

namespace {
// Height left below the picture for the save button.
constexpr int kButtonBand = 40;
}

CLayplanExcelWnd::CLayplanExcelWnd(const LayplanExcelFiles& files, QWidget* parent)
    : QWidget(parent), m_files(files) {
    setWindowTitle(QString::fromUtf8(kCaption));
    setObjectName(QStringLiteral("LayplanExcel"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto* save = new QPushButton(QString::fromUtf8("保存..."), this);
    // The object name carries the button's id, 1.
    save->setObjectName(QStringLiteral("1"));
    layout->addWidget(save, 0, Qt::AlignRight);
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    resize(640, 400);
}

bool CLayplanExcelWnd::OnSave() {
    std::string path;
    // No start folder is given. A cancel returns false with no message.
    if (!KFileChooser::Save(kFilter, "xlsx", std::string(), path)) return false;
    if (!m_files.WriteWorkbook(path, MarkerPicturePng(m_files.GetPolylines()))) {
        KPrompt::Message(LayplanExcelFiles::kSaveFailed);
        return false;
    }
    return true;
}

void CLayplanExcelWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The max keeps the height positive when the window is shorter than the band.
    // DrawMarkerPicture then returns a blank image, since the size is within its margins.
    const QSize area(width(), std::max(height() - kButtonBand, 1));
    painter.drawImage(0, 0, DrawMarkerPicture(m_files.GetPolylines(), area));
}
