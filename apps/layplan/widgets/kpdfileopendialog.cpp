#include "apps/layplan/widgets/kpdfileopendialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kpicturearea.h"

KpdFileOpenDialog::KpdFileOpenDialog(bool open, const QString& defaultExtension,
                                     const QString& fileName, const QStringList& filters,
                                     KMarkerFilePreview::State& state, QWidget* parent)
    : QFileDialog(parent), m_state(state) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!defaultExtension.isEmpty()) setDefaultSuffix(defaultExtension);
    if (!filters.isEmpty()) setNameFilters(filters);
    if (!fileName.isEmpty()) selectFile(fileName);

    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->addWidget(new QLabel(QString::fromUtf8("文件预览"), panel));
    m_area = new KPictureArea(m_picture, kAreaId, kAreaSize, panel);
    // White like the picture's own ground.
    QPalette white = m_area->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_area->setPalette(white);
    column->addWidget(m_area);
    m_check = new QCheckBox(QString::fromUtf8("预览"), panel);
    SetControlId(m_check, kCheckId);
    column->addWidget(m_check);
    column->addStretch(1);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
    }
    // Opened: no picture, the box as the switch says.
    DropPicture();
    m_check->setChecked(m_state.on != 0);

    connect(this, &QFileDialog::currentChanged, this,
            [this](const QString& path) { SelectionChanged(path); });
    // A file chosen in the list or typed fills the name field; the selection
    // follows it.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        connect(name, &QLineEdit::textChanged, this, [this] {
            const QStringList files = selectedFiles();
            SelectionChanged(files.isEmpty() ? QString() : files.front());
        });
    }
    connect(this, &QFileDialog::directoryEntered, m_area, [this] { m_area->update(); });
    connect(m_check, &QCheckBox::clicked, this, [this](bool on) { PreviewClicked(on); });
}

void KpdFileOpenDialog::DropPicture() { m_picture = QImage(); }

void KpdFileOpenDialog::SelectionChanged(const QString& path) {
    m_selection = path;
    if (!m_check->isChecked()) {
        DropPicture();
        return;
    }
    DropPicture();
    m_picture = KMarkerFilePreview::Make(m_state.kind, path.toStdString(), m_area->width(),
                                         m_area->height());
    m_area->update();
}

void KpdFileOpenDialog::PreviewClicked(bool on) {
    m_state.on = on;
    if (on) {
        SelectionChanged(m_selection);
    } else {
        DropPicture();
        m_area->update();
    }
}

void KpdFileOpenDialog::accept() {
    DropPicture();
    QFileDialog::accept();
}
