#include "apps/draftor/widgets/kpdfileopendialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kpicturearea.h"

KpdFileOpenDialog::KpdFileOpenDialog(KpdFilePreview::State& state, QWidget* parent)
    : QFileDialog(parent), m_state(state) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);

    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->addWidget(new QLabel(QStringLiteral("文件预览"), panel));
    m_area = new KPictureArea(m_picture, kAreaId, kAreaSize, panel);
    column->addWidget(m_area);
    m_check = new QCheckBox(QStringLiteral("预览"), panel);
    SetControlId(m_check, kCheckId);
    m_check->setChecked(m_state.on);
    column->addWidget(m_check);
    column->addStretch(1);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
    }

    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { SelectionChanged(path); });
    // A file chosen in the list or typed fills the name field; the selection
    // follows it.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        connect(name, &QLineEdit::textChanged, this, [this] {
            const QStringList files = selectedFiles();
            SelectionChanged(files.isEmpty() ? QString() : files.front());
        });
    }
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) { PreviewToggled(on); });
}

void KpdFileOpenDialog::SelectionChanged(const QString& path) {
    m_selection = path;
    if (m_check->isChecked()) {
        MakePicture();
    } else {
        m_picture = QImage();
    }
}

void KpdFileOpenDialog::PreviewToggled(bool on) {
    m_state.on = on;
    if (on) {
        MakePicture();
    } else {
        m_picture = QImage();
        m_area->repaint();
    }
}

void KpdFileOpenDialog::MakePicture() {
    m_picture = KpdFilePreview::Make(m_state.kind, m_selection.toStdString(), m_area->width(), m_area->height());
    m_area->update();
}

void KpdFileOpenDialog::accept() {
    m_picture = QImage();
    QFileDialog::accept();
}
