/*
 * Implements the marker's UI hooks with Qt dialogs. Entry-point sheets pass through RunSheet,
 * which refuses them while KMAPlayer is playing. Inside, they fetch the current KMaker, build the
 * sheet or a presenter over it, and run the dialog modally through KDialogRunner. Prompts that
 * arrive with a presenter go straight to RunOver. Every runner reports true only for
 * QDialog::Accepted. Cursor ids are looked up in a fixed table that maps them to a drawn arrow
 * with a mark, and ids not in the table get the standard arrow.
 */
#include "marker/widgets/kmakerqtui.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <functional>

#include "marker/engines/kmaplayer.h"
#include "marker/model/maker/kmaker.h"
#include "marker/widgets/kauxlinedlg.h"
#include "marker/widgets/kbackbeddlg.h"
#include "marker/widgets/kcopymodedlg.h"
#include "marker/widgets/khemdlg.h"
#include "marker/widgets/kimportpatterndlg.h"
#include "marker/widgets/kmeasurelistdlg.h"
#include "marker/widgets/kmtextdlg.h"
#include "marker/widgets/kpatsubtripdlg.h"
#include "marker/widgets/kbeddatasetting.h"
#include "marker/widgets/kmsyssetting.h"
#include "marker/widgets/kpatsettingdlg.h"
#include "marker/widgets/krotatetipdlg.h"
#include "marker/widgets/kupdatepatterndlg.h"
#include "platform/widgets/kdialogrunner.h"

namespace {

// The dialog lives on the stack only for the modal run. Whatever it wrote into the presenter stays
// there for the caller after it is destroyed.
template <class Dialog, class Presenter>
bool RunOver(Presenter& presenter, QWidget* parent) {
    Dialog dialog(presenter, parent);
    return KDialogRunner::Exec(dialog) == QDialog::Accepted;
}

// The cursor pictures: an arrow with a short mark beside it that tells the
// tool's state.
struct CursorMark {
    unsigned id;
    const char* mark;
};
// The lookup is linear and takes the first entry whose id matches.
constexpr std::array<CursorMark, 19> kMarks{{
    {1, "Y"},      {6027, "T"},   {6028, "R"},   {6030, "M"},   {6031, "G"},
    {6032, "W"},   {10009, "Z"},  {10010, "C"},  {10011, "+"},  {10012, "L"},
    {10013, "-"},  {10014, "@"},  {10015, "X"},  {10016, "XY"}, {10017, "O"},
    {10018, "#"},  {10021, "|"},  {10031, "="},  {10019, "S"},
}};
constexpr int kCursorSize = 32;

// Draws a 32x32 black arrow with a white edge, whose tip is the polygon's first point at (1,1).
// The mark is drawn in bold blue in the 20x16 box below and to the right of the tip.
QCursor MarkedArrow(const char* mark) {
    QPixmap picture(kCursorSize, kCursorSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF arrow[] = {{1, 1}, {1, 17}, {5, 13}, {8, 20}, {11, 19}, {8, 12}, {13, 12}};
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow, 7);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 160));
    painter.drawText(QRect(12, 16, 20, 16), Qt::AlignCenter, QString::fromUtf8(mark));
    painter.end();
    // The hotspot (1,1) is the arrow's tip, so clicks land where the arrow points.
    return QCursor(picture, 1, 1);
}

}  // namespace

// The && short-circuits: while playing, run is never called and the result is false, as if the
// user had cancelled.
bool KMakerQtUi::RunSheet(const std::function<bool()>& run) {
    return !KMAPlayer::IsPlaying() && run();
}

// The entry points' sheets and dialogs each work on the current controller.
bool KMakerQtUi::RunSystemSheet() {
    return RunSheet([this] {
        KMaker* maker = KMaker::GetMaker();
        // Without a current maker, the sheet is not shown and the call answers false.
        if (!maker) return false;
        KMSysSetting sheet(*maker, m_dialogParent);
        sheet.SetActivePage(0);
        return KDialogRunner::Exec(sheet) == QDialog::Accepted;
    });
}

bool KMakerQtUi::RunBedSheet(KMBed* bed, int page) {
    return RunSheet([this, bed, page] {
        KMaker* maker = KMaker::GetMaker();
        // The bed sheet still opens with no maker and then gets a null unit table.
        KBedDataSetting sheet(maker ? maker->GetLenUnitTable() : nullptr, m_dialogParent);
        sheet.SetBed(bed);
        sheet.SetActivePage(page);
        return KDialogRunner::Exec(sheet) == QDialog::Accepted;
    });
}

bool KMakerQtUi::RunPieceSetting() {
    return RunSheet([this] {
        KPATSettingPresenter presenter(KMaker::GetMaker());
        return RunOver<KPATSettingDlg>(presenter, m_dialogParent);
    });
}

bool KMakerQtUi::RunStripeDialog() {
    return RunSheet([this] {
        KPATSubtripPresenter presenter(KMaker::GetMaker());
        return RunOver<KPATSubtripDlg>(presenter, m_dialogParent);
    });
}
bool KMakerQtUi::RunImportDialog() {
    return RunSheet([this] {
        KMaker* maker = KMaker::GetMaker();
        if (!maker) return false;
        KImportPatternPresenter presenter(*maker);
        return RunOver<KImportPatternDlg>(presenter, m_dialogParent);
    });
}
bool KMakerQtUi::RunUpdateDialog() {
    return RunSheet([this] {
        KMaker* maker = KMaker::GetMaker();
        if (!maker) return false;
        // The presenter receives the before-change callback, which is empty if
        // SetBeforeModelChange was never called.
        KUpdatePatternPresenter presenter(*maker, m_beforeModelChange);
        return RunOver<KUpdatePatternDlg>(presenter, m_dialogParent);
    });
}
bool KMakerQtUi::RunBackBedDialog() {
    return RunSheet([this] {
        KMaker* maker = KMaker::GetMaker();
        if (!maker) return false;
        KBackBedPresenter presenter(*maker);
        return RunOver<KBackBedDlg>(presenter, m_dialogParent);
    });
}

bool KMakerQtUi::RunTextDlg(KMTextPresenter& presenter) {
    return RunOver<KMTextDlg>(presenter, m_dialogParent);
}

bool KMakerQtUi::RunCopyModeDlg(KCopyModePresenter& presenter) {
    return RunOver<KCopyModeDlg>(presenter, m_dialogParent);
}

bool KMakerQtUi::RunRotateTip(KRotateTipPresenter& presenter) {
    return RunOver<KRotateTipDlg>(presenter, m_dialogParent);
}

bool KMakerQtUi::RunHemDlg(KHemPresenter& presenter) {
    return RunOver<KHemDlg>(presenter, m_dialogParent);
}

bool KMakerQtUi::RunAuxLineDlg(KAuxLinePresenter& presenter) {
    return RunOver<KAuxLineDlg>(presenter, m_dialogParent);
}

bool KMakerQtUi::RunMeasureList(KMeasureListPresenter& presenter) {
    return RunOver<KMeasureListDlg>(presenter, m_dialogParent);
}

// Each call draws a new picture for a known id. Ids not in kMarks fall through to Qt's arrow.
QCursor KMakerQtUi::CursorFor(unsigned id) {
    for (const CursorMark& mark : kMarks) {
        if (mark.id == id) return MarkedArrow(mark.mark);
    }
    return QCursor(Qt::ArrowCursor);
}

// m_cursorWindow is a QPointer, so it is null both when no window was given and after that window
// is destroyed, and the call then does nothing.
void KMakerQtUi::SetCursorId(unsigned id) {
    if (m_cursorWindow) m_cursorWindow->setCursor(CursorFor(id));
}

// On cancel, password is left untouched and the call returns false. On OK, the entered text
// replaces it.
bool KMakerQtUi::AskPassword(std::string& password) {
    QInputDialog dialog(m_dialogParent);
    dialog.setWindowTitle(QString::fromUtf8("密码"));
    dialog.setLabelText(QString::fromUtf8("请输入文件密码:"));
    dialog.setTextEchoMode(QLineEdit::Password);
    if (KDialogRunner::Exec(dialog) != QDialog::Accepted) return false;
    password = dialog.textValue().toStdString();
    return true;
}
