/*
 * Builds the button-image editor around a KImageGrid that owns the picture being edited. Colour
 * buttons hand their colour to the grid, the Clear button empties it, and OK and Cancel close the
 * dialog. The grid calls back after each change, and that callback redraws the preview from the
 * grid's image. GetImage reads the same image, so the dialog returns whatever the grid holds at
 * the moment it is asked.
 */
#include "platform/widgets/kimageeditordialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kimagegrid.h"
#include "platform/widgets/kuserimages.h"

namespace {
// The standard sixteen; light grey is the transparent colour, so its place
// holds the eraser.
constexpr QRgb kColours[KImageEditorDialog::kColourCount] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFF808080,
    0,          0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};
}  // namespace

KImageEditorDialog::KImageEditorDialog(const QImage& image, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("编辑按钮图像"));
    m_grid = new KImageGrid(image, this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    // Eight pixels wider and taller than the picture, leaving a margin around the centred pixmap.
    m_preview->setFixedSize(KUserImages::kWidth + 8, KUserImages::kHeight + 8);
    m_preview->setAlignment(Qt::AlignCenter);

    auto* colours = new QGridLayout;
    for (int i = 0; i < kColourCount; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("Colour%1").arg(i));
        button->setCheckable(true);
        // Auto-exclusive buttons that share this parent act as one group, so checking one unchecks
        // the rest.
        button->setAutoExclusive(true);
        button->setFixedSize(20, 20);
        const QColor colour = QColor::fromRgba(kColours[i]);
        // The transparent entry has no visible colour to fill a swatch with, so it gets a text
        // label; choosing it sets a transparent colour, which the grid treats as clearing.
        if (colour.alpha() == 0) {
            button->setText(QStringLiteral("透"));
            button->setToolTip(QStringLiteral("透明"));
        } else {
            QPixmap swatch(14, 14);
            swatch.fill(colour);
            button->setIcon(QIcon(swatch));
        }
        // Only the first entry starts checked; no SetColor runs here, so the grid keeps its own
        // starting colour until a button is clicked.
        button->setChecked(i == 0);
        // Each lambda captures its own colour by value, so each button keeps the colour of its own
        // slot.
        connect(button, &QToolButton::clicked, this, [this, colour] { m_grid->SetColor(colour); });
        // Two rows of eight: for example, i = 9 goes to row 1, column 1.
        colours->addWidget(button, i / 8, i % 8);
    }
    auto* clear = new QPushButton(QStringLiteral("清除"), this);
    clear->setObjectName(QStringLiteral("Clear"));
    // Goes straight to the grid; the grid's Clear runs the change callback, so the preview follows
    // too.
    connect(clear, &QPushButton::clicked, m_grid, &KImageGrid::Clear);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    SetControlId(ok, kIdOk);
    SetControlId(cancel, kIdCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("预览")));
    side->addWidget(m_preview);
    side->addWidget(clear);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(m_grid);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("颜色")));
    layout->addLayout(colours);
    layout->addWidget(buttons);
    // Set before the first UpdatePreview; that call shows the starting picture, since no change
    // has happened yet to trigger the callback.
    m_grid->SetChanged([this] { UpdatePreview(); });
    UpdatePreview();
}

QImage KImageEditorDialog::GetImage() const { return m_grid->GetImage(); }

void KImageEditorDialog::UpdatePreview() { m_preview->setPixmap(QPixmap::fromImage(m_grid->GetImage())); }
