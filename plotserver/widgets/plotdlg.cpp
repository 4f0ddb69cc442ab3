/*
 * Builds the plot dialog's controls in dialog units under their ids and binds them to the
 * presenter. The constructor opens the presenter and then fills the plotter list from it, and
 * later code finds each control again by its id. A plotter pick reaches the presenter only when
 * the user makes it, not while Fill rebuilds the list. A setup that reports a change refills the
 * list. On OK the two edits and the page choice are copied into the presenter before its Ok runs.
 */
#include "plotserver/widgets/plotdlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "plotserver/devices/plotdlgpresenter.h"

namespace {

using PlotP = PlotDlgPresenter;

}  // namespace

PlotDlg::PlotDlg(PlotDlgPresenter& presenter, QWidget* parent) : QDialog(parent), m_presenter(presenter) {
    SetControlId(this, PlotP::kIdDialog);
    setWindowTitle(QString::fromUtf8(PlotP::kTitle));
    const QFont font = KDialogFont::Song();
    setFont(font);
    // Both helpers place controls in dialog units of the dialog's own font, so positions scale
    // with it. The lambdas hold the font by reference and are used only while the constructor
    // runs.
    auto place = [&font](QWidget* control, const QRect& units) { KDialogFont::Place(control, font, units); };
    // The id is set before placing so that Fill and accept can find the control again through
    // FindControl.
    auto control = [&](QWidget* widget, int id, const QRect& units) {
        SetControlId(widget, id);
        place(widget, units);
        return widget;
    };

    place(new QLabel(QStringLiteral("绘图机"), this), {7, 9, 40, 10});
    auto* plotter = new QComboBox(this);
    control(plotter, PlotP::kIdPlotter, {50, 7, 120, 100});
    place(new QLabel(QStringLiteral("文档名称"), this), {7, 27, 40, 10});
    auto* document = new QLineEdit(QString::fromStdString(presenter.DocumentName), this);
    control(document, PlotP::kIdDocumentName, {50, 25, 120, 13});
    auto* setup = new QPushButton(QStringLiteral("设置..."), this);
    setup->setAutoDefault(false);
    control(setup, PlotP::kIdSetup, {178, 7, 50, 14});
    auto* all = new QRadioButton(QStringLiteral("全部"), this);
    control(all, PlotP::kIdAllPages, {7, 46, 50, 10});
    auto* range = new QRadioButton(QStringLiteral("指定范围"), this);
    control(range, PlotP::kIdPageRange, {7, 60, 50, 10});
    auto* rangeText = new QLineEdit(QString::fromStdString(presenter.RangeText), this);
    control(rangeText, PlotP::kIdRange, {60, 58, 110, 13});
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    // OK is the only default button, so Enter accepts. The other push buttons turn off
    // auto-default so that focus on them does not take Enter.
    ok->setDefault(true);
    control(ok, kIdOk, {178, 40, 50, 14});
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setAutoDefault(false);
    control(cancel, kIdCancel, {178, 58, 50, 14});
    setFixedSize(KDialogFont::ToPixels(font, QSize(236, 80)));

    connect(ok, &QPushButton::clicked, this, &PlotDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &PlotDlg::reject);
    // The clear and addItem calls in Fill fire this signal too. m_filling keeps those changes from
    // reaching the presenter as a choice.
    connect(plotter, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling) m_presenter.SelectPlotter(index);
    });
    connect(setup, &QPushButton::clicked, this, [this] {
        if (m_presenter.Setup()) Fill();
    });

    // Open comes before Fill, because Fill reads the plotter names and the current plotter from
    // the presenter.
    m_presenter.Open();
    Fill();
}

void PlotDlg::Fill() {
    m_filling = true;
    auto* plotter = FindControl<QComboBox>(this, PlotP::kIdPlotter);
    plotter->clear();
    for (const std::string& name : m_presenter.PlotterNames()) plotter->addItem(QString::fromStdString(name));
    plotter->setCurrentIndex(m_presenter.CurrentPlotter());
    // Every fill, including one after a setup, sets the page choice back to all pages.
    FindControl<QRadioButton>(this, PlotP::kIdAllPages)->setChecked(true);
    m_filling = false;
}

void PlotDlg::accept() {
    // The presenter's fields must hold the edits before Ok reads them.
    m_presenter.DocumentName = FindControl<QLineEdit>(this, PlotP::kIdDocumentName)->text().toStdString();
    m_presenter.RangeText = FindControl<QLineEdit>(this, PlotP::kIdRange)->text().toStdString();
    m_presenter.AllPages = FindControl<QRadioButton>(this, PlotP::kIdAllPages)->isChecked();
    m_presenter.Ok();
    QDialog::accept();
}
