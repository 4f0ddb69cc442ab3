#include "drafttools/widgets/kdraftuiservice.h"

#include "drafttools/widgets/kmeasuredatadlg.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "drafttools/base/kbasetool.h"
#include "drafttools/widgets/kdingchangtypedlg.h"
#include "drafttools/widgets/kformula2dlg.h"
#include "drafttools/widgets/kformuladlg.h"
#include "drafttools/widgets/klinktypedlg.h"
#include "drafttools/widgets/kpatcopydlg.h"
#include "drafttools/widgets/kpointmarktypedlg.h"
#include "drafttools/widgets/ktextdlg.h"
#include "drafttools/widgets/kzoomscaledlg.h"
#include "platform/ui/kfilechooser.h"

namespace {

// A cross hair with a small sign of what lies under it, lower right.
QCursor DrawCursor(unsigned id) {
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
    crossHair(Qt::white, 3);
    crossHair(Qt::black, 1);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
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
    default:
        break;
    }
    painter.end();
    return QCursor(picture, kHot, kHot);
}

}  // namespace

QCursor KDraftUiService::CursorFor(unsigned id) {
    switch (id) {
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
        m_cursorWindow->setCursor(CursorFor(id));
    }
}

int KDraftUiService::EditData(KData* first, KData* second) {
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
                                     const std::string& suggestedName, std::string& path) {
    return KFileChooser::Save(filter, defaultExtension, suggestedName, path);
}

namespace {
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
