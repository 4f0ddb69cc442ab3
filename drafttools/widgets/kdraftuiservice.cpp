/*
 * Serves the drafting tools with cursors, file choosers and modal dialogs. Cursors are painted at
 * run time: piece-tool cursors are tried first, then the text and drawing cursors, with the arrow
 * as fallback. Dialog methods that take values copy them into a dialog built on the stack and
 * write them back only when it is accepted, returning 1, or 0 otherwise. The rest hand the dialog
 * pointers to the caller's data. Mark windows and the parent and screen rectangles follow the
 * window holding the cursor window, or else a visible main window.
 */
#include "drafttools/widgets/kdraftuiservice.h"

#include "drafttools/widgets/kmeasuredatadlg.h"

#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

#include "drafttools/base/kbasetool.h"
#include "drafttools/drafting/ktooldrawtext.h"
#include "drafttools/widgets/kdingchangtypedlg.h"
#include "drafttools/widgets/kflagdlg.h"
#include "drafttools/widgets/kformula2dlg.h"
#include "drafttools/widgets/kformuladlg.h"
#include "drafttools/widgets/kinnersewdlg.h"
#include "drafttools/widgets/klinesewdlg.h"
#include "drafttools/widgets/klinktypedlg.h"
#include "drafttools/widgets/kmarkeditordlg.h"
#include "drafttools/widgets/knetdlg.h"
#include "drafttools/widgets/kpatcopydlg.h"
#include "drafttools/widgets/kpatmeasuredlg.h"
#include "drafttools/widgets/kpatselectdlg.h"
#include "drafttools/widgets/kpiececursors.h"
#include "drafttools/widgets/kpatsplitdlg.h"
#include "drafttools/widgets/kpointmarkcopy.h"
#include "drafttools/widgets/kpointmarktypedlg.h"
#include "drafttools/widgets/kshrinkdlg.h"
#include "drafttools/widgets/ksimulatedlg.h"
#include "drafttools/widgets/ksymboldlg.h"
#include "drafttools/widgets/ktextdlg.h"
#include "drafttools/widgets/kzhikoudlg.h"
#include "drafttools/widgets/kzoomscaledlg.h"
#include "frame/document/kdocument.h"
#include "platform/ui/kfilechooser.h"

namespace {

// A cross hair with a small sign of what lies under it, lower right.
QCursor DrawCursor(unsigned id) {
    // The cross hair's centre, at (10, 10) in the 32-pixel picture, is the cursor's hot spot.
    constexpr int kSize = 32;
    constexpr int kHot = 10;
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    auto crossHair = [&painter](const QColor& color, int width) {
        painter.setPen(QPen(color, width));
        painter.drawLine(kHot, 0, kHot, 2 * kHot);
        painter.drawLine(0, kHot, 2 * kHot, kHot);
    };
    // A wide white line under a thin black one keeps the cross hair visible on both dark and light
    // drawings.
    crossHair(Qt::white, 3);
    crossHair(Qt::black, 1);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // The sign fills a 12-pixel square at the lower right, clear of the cross hair, which ends at
    // 20.
    const QRect sign(18, 18, 12, 12);
    switch (id) {
    case KBaseTool::kCursorLine:
        painter.drawLine(sign.bottomLeft(), sign.topRight());
        break;
    case KBaseTool::kCursorPoint:
        painter.setBrush(Qt::black);
        painter.drawRect(sign.adjusted(3, 3, -3, -3));
        break;
    case KBaseTool::kCursorPolyline: {
        QPainterPath path(sign.bottomLeft());
        path.cubicTo(sign.topLeft(), sign.bottomRight(), sign.topRight());
        painter.drawPath(path);
        break;
    }
    case KBaseTool::kCursorPolygon:
        painter.drawPolygon(QPolygon({sign.bottomLeft(), QPoint(sign.center().x(), sign.top()),
                                      sign.bottomRight()}));
        break;
    case KBaseTool::kCursorComline:
        painter.drawPolyline(QPolygon({sign.bottomLeft(), sign.topLeft() + QPoint(4, 0),
                                       sign.bottomRight() - QPoint(4, 0), sign.topRight()}));
        break;
    // kCursorNothing and any other id get the bare cross hair.
    default:
        break;
    }
    painter.end();
    return QCursor(picture, kHot, kHot);
}

// The text tool's cursors: an arrow, its tip in the middle, beside a dashed
// box holding a "T"; turning adds a small ring on top of the box.
QCursor TextCursor(unsigned id) {
    constexpr int kSize = 32;
    constexpr int kHot = kSize / 2;
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The arrow's tip is the hot spot, in the middle of the picture.
    const QPolygon arrow({QPoint(kHot, kHot), QPoint(kHot, kHot + 12), QPoint(kHot + 3, kHot + 9),
                          QPoint(kHot + 7, kHot + 14), QPoint(kHot + 8, kHot + 13),
                          QPoint(kHot + 5, kHot + 8), QPoint(kHot + 9, kHot + 8)});
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
    const QRect box(kHot - 14, kHot - 12, 11, 11);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(box);
    painter.setPen(QPen(Qt::black, 1));
    // These two lines inside the dashed box form the T.
    painter.drawLine(box.left() + 3, box.top() + 3, box.right() - 3, box.top() + 3);
    painter.drawLine(box.center().x(), box.top() + 3, box.center().x(), box.bottom() - 2);
    if (id == KToolDrawText::kCursorTurnText) {
        painter.drawEllipse(QPoint(box.center().x(), box.top() - 3), 2, 2);
    }
    painter.end();
    return QCursor(picture, kHot, kHot);
}

}  // namespace

QCursor KDraftUiService::CursorFor(unsigned id) {
    // Piece-tool ids are looked up first, so they take precedence over every case below.
    if (const std::optional<QCursor> piece = PieceToolCursor(id)) {
        return *piece;
    }
    switch (id) {
    case KToolDrawText::kCursorTurnText:
    case KToolDrawText::kCursorMoveText:
        return TextCursor(id);
    case KBaseTool::kCursorNothing:
    case KBaseTool::kCursorLine:
    case KBaseTool::kCursorPoint:
    case KBaseTool::kCursorPolyline:
    case KBaseTool::kCursorPolygon:
    case KBaseTool::kCursorComline:
        return DrawCursor(id);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

void KDraftUiService::SetCursorId(unsigned id) {
    if (m_cursorWindow) {
        // Without a window to set it on, the cursor id is dropped.
        m_cursorWindow->setCursor(CursorFor(id));
    }
}

int KDraftUiService::EditData(KData* first, KData* second) {
    // Two items go to the two-formula dialog and one, whichever is non-null, to the single one;
    // with none, 0 is returned and no dialog opens.
    if (first && second) {
        KFormula2Dlg dialog;
        dialog.SetData(first, second);
        return dialog.DoModal() == QDialog::Accepted ? 1 : 0;
    }
    if (first || second) {
        KFormulaDlg dialog;
        dialog.SetData(first ? first : second);
        return dialog.DoModal() == QDialog::Accepted ? 1 : 0;
    }
    return 0;
}

bool KDraftUiService::ChooseOpenFile(const std::string& filter, const std::string& defaultExtension,
                                     const std::string& startFolder, std::string& path) {
    return KFileChooser::Open(filter, defaultExtension, startFolder, path);
}

bool KDraftUiService::ChooseSaveFile(const std::string& filter, const std::string& defaultExtension,
                                     const std::string& startFolder, const std::string& suggestedName,
                                     std::string& path) {
    return KFileChooser::Save(filter, defaultExtension, startFolder, suggestedName, path);
}

namespace {
// Shared by the three type choices: the dialog starts on the caller's type, and that type changes
// only on OK.
template <class Dialog>
int ChooseType(int& type) {
    Dialog dialog;
    dialog.m_nType = type;
    if (dialog.DoModal() != QDialog::Accepted) {
        return 0;
    }
    type = dialog.m_nType;
    return 1;
}
}  // namespace

int KDraftUiService::ChooseLinkType(int& type) { return ChooseType<KLinkTypeDlg>(type); }

int KDraftUiService::ChooseDingchangType(int& type) { return ChooseType<KDingchangTypeDlg>(type); }

int KDraftUiService::ChoosePointMarkType(int& type) { return ChooseType<KPointMarkTypeDlg>(type); }

int KDraftUiService::ChooseZoomScale(double& scale) {
    KZoomScaleDlg dialog;
    // The dialog starts from the caller's scale, which changes only on OK.
    dialog.m_dScale = scale;
    if (dialog.DoModal() != QDialog::Accepted) {
        return 0;
    }
    scale = dialog.m_dScale;
    return 1;
}

int KDraftUiService::ChoosePATCopy(bool& mirrorH, bool& mirrorV) {
    KPATCopyDlg dialog;
    dialog.m_bMirrorH = mirrorH;
    dialog.m_bMirrorV = mirrorV;
    if (dialog.DoModal() != QDialog::Accepted) {
        return 0;
    }
    mirrorH = dialog.m_bMirrorH;
    mirrorV = dialog.m_bMirrorV;
    return 1;
}

int KDraftUiService::EditNet(KNetData& grid) {
    KNetDlg dialog;
    // The dialog is given the caller's grid itself, not a copy of it.
    dialog.SetNet(&grid);
    return dialog.DoModal() == QDialog::Accepted ? 1 : 0;
}

int KDraftUiService::ChoosePointMarkCopy(uint32_t& options, double& angle) {
    KPointMarkCopy dialog;
    // The dialog starts from its own defaults; options and angle are written only on OK.
    if (dialog.DoModal() != QDialog::Accepted) {
        return 0;
    }
    options = dialog.GetType();
    angle = dialog.GetAngle();
    return 1;
}

namespace {

// The window the view is in; without a view, the program's shown main
// window. A window without a parent would be kept above a hidden window of
// the platform's, not above the main window, and go behind it at its first click.
QWidget* MainWindow(QWidget* view) {
    if (view) {
        return view->window();
    }
    // Only a visible QMainWindow qualifies; with none, null is returned and the windows made here
    // get no parent.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<KMarkWindow> KDraftUiService::MakeEditor(KMarkEditorView& presenter) {
    // The caller owns the returned window, which is parented to the main window.
    return std::make_unique<KMarkEditorDlg>(presenter, MainWindow(m_cursorWindow.data()));
}

std::unique_ptr<KMarkWindow> KDraftUiService::MakeTable(KMarkTableView& presenter) {
    return std::make_unique<KMarkTableDlg>(presenter, MainWindow(m_cursorWindow.data()));
}

KWindowRect KDraftUiService::ParentClient() const {
    const QWidget* main = MainWindow(m_cursorWindow.data());
    if (!main) {
        // An empty rectangle when there is no main window.
        return {};
    }
    // The client origin in global screen coordinates, together with the window's size.
    const QPoint origin = main->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), main->width(), main->height()};
}

KWindowRect KDraftUiService::ScreenArea() const {
    const QWidget* main = MainWindow(m_cursorWindow.data());
    // The main window's screen, else the primary screen; availableGeometry leaves out task bars
    // and docks.
    const QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

int KDraftUiService::EditText(std::string& text) {
    KTextDlg dialog;
    dialog.m_strText = text;
    if (dialog.DoModal() != QDialog::Accepted) {
        return 0;
    }
    text = dialog.m_strText;
    return 1;
}

int KDraftUiService::EditMeasureData(int dataType, std::vector<KMeasureItem>& items, std::string& name) {
    KMeasureDataDlg dialog;
    dialog.SetDataType(dataType);
    dialog.SetVarName(name);
    // Items are copied in one by one; on OK, the whole list is replaced by the presenter's items
    // and the name by the dialog's.
    for (const KMeasureItem& item : items) {
        dialog.AddMeasureItem(item);
    }
    if (dialog.DoModal() != QDialog::Accepted) {
        return 0;
    }
    name = dialog.GetVarName();
    items = dialog.GetPresenter().GetItems();
    return 1;
}

namespace {
// Shared by the line and inner sew dialogs, both of which expose a KLineSewPresenter. The seam
// data and first sew info go in by pointer, and the answer is filled from the presenter only on
// OK.
template <class Dialog>
int EditSewWith(KSewData& sew, KSewInfo* first, int hemAllowed, KSewAnswer& answer) {
    Dialog dialog;
    KLineSewPresenter& p = dialog.Presenter();
    p.m_pSewData = &sew;
    p.m_pSewInfo = first;
    p.m_bCanHem = hemAllowed;
    if (dialog.DoModal() != QDialog::Accepted) {
        return 0;
    }
    answer = {p.m_strStartSew, p.m_strEndSew, p.m_nStartType, p.m_nEndType,
              p.m_strStartValue, p.m_strEndValue, p.m_bHem};
    return 1;
}
}  // namespace

int KDraftUiService::EditSew(KSewData& sew, KSewInfo* first, int hemAllowed, KSewAnswer& answer) {
    return EditSewWith<KLineSewDlg>(sew, first, hemAllowed, answer);
}

int KDraftUiService::EditInnerSew(KSewData& sew, KSewInfo* first, int hemAllowed, KSewAnswer& answer) {
    return EditSewWith<KInnerSewDlg>(sew, first, hemAllowed, answer);
}

int KDraftUiService::EditFlags(const std::vector<KFlagData*>& marks, int inner) {
    KFlagDlg dialog;
    // The presenter gets copies of the mark pointers, so the dialog edits the marks themselves.
    dialog.Presenter().m_arrFlag = marks;
    dialog.Presenter().m_bInner = inner;
    return dialog.DoModal() == QDialog::Accepted ? 1 : 0;
}

int KDraftUiService::EditSymbol(KSymbolData& symbol) { return EditSymbols(symbol, false); }

int KDraftUiService::EditSymbols(KSymbolData& symbol, bool several) {
    KSymbolDlg dialog;
    dialog.Presenter().m_pSymbol = &symbol;
    // EditSymbol passes false; true sets m_bKeepName.
    dialog.Presenter().m_bKeepName = several ? 1 : 0;
    return dialog.DoModal() == QDialog::Accepted ? 1 : 0;
}

int KDraftUiService::EditZhiKouLine(KZhiKouLineData& line) {
    KZhiKouDlg dialog;
    dialog.Presenter().m_pLine = &line;
    return dialog.DoModal() == QDialog::Accepted ? 1 : 0;
}

int KDraftUiService::EditShrink(double& horizontal, double& vertical) {
    KShrinkDlg dialog;
    // Both scales start from the caller's values and are written back only on OK.
    dialog.m_dHorizontal = horizontal;
    dialog.m_dVertical = vertical;
    if (dialog.DoModal() != QDialog::Accepted) {
        return 0;
    }
    horizontal = dialog.m_dHorizontal;
    vertical = dialog.m_dVertical;
    return 1;
}

int KDraftUiService::EditSimulate(int& count) {
    KSimulateDlg dialog;
    dialog.m_nCount = count;
    if (dialog.DoModal() != QDialog::Accepted) {
        return 0;
    }
    count = dialog.m_nCount;
    return 1;
}

int KDraftUiService::ViewPatMeasure(int mode, KFrame* piece, const std::vector<KMeasureItem>& items) {
    KPATMeasureDlg dialog;
    // The dialog reads the top layer as well as the given piece.
    dialog.SetLayer(KDocument::GetTopLayer());
    dialog.SetMode(mode);
    dialog.SetFrame(piece);
    for (const KMeasureItem& item : items) {
        dialog.AddMeasureItem(item);
    }
    return dialog.DoModal() == QDialog::Accepted ? 1 : 0;
}

int KDraftUiService::SelectPattern(const std::vector<KPattern*>& patterns, KPattern*& chosen) {
    KPATSelectDlg dialog;
    for (KPattern* pattern : patterns) {
        dialog.AddPattern(pattern);
    }
    if (dialog.DoModal() != QDialog::Accepted) {
        return 0;
    }
    // On OK, chosen takes whatever the dialog holds; on cancel it is left unchanged.
    chosen = dialog.GetSelPattern();
    return 1;
}

int KDraftUiService::SelectSplitPart(const KVertexList* first, const KVertexList* second, bool mustSelect,
                                     const std::string& title, bool& selectFirst, bool& selectSecond) {
    KPATSplitDlg dialog;
    dialog.SetMustSelect(mustSelect);
    dialog.SetTitle(title);
    dialog.SetParts(first, second);
    if (dialog.DoModal() != QDialog::Accepted) {
        return 0;
    }
    // Both flags are written only after OK.
    dialog.GetSelect(selectFirst, selectSecond);
    return 1;
}
