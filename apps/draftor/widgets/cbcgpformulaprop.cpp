/*
 * Holds one property's name, text value, data, description and data type, and edits the value
 * through the formula dialog, copying the result back only when the dialog is accepted.
 */
#include "apps/draftor/widgets/cbcgpformulaprop.h"

#include <QDialog>
#include <QLineEdit>

#include "drafttools/widgets/kformuladlg.h"

CBCGPFormulaProp::CBCGPFormulaProp(const QString& name, const QString& value, int data, const QString& description,
                                   KDataTypeEnum dataType)
    : m_name(name), m_value(value), m_data(data), m_description(description), m_dataType(dataType) {}

bool CBCGPFormulaProp::OnClickButton(QWidget* list, QLineEdit* inPlaceEdit) {
    KData value(m_name.toStdString(), m_dataType);
    // Seeding the temporary with the property's current text makes the dialog start from the
    // existing value; m_value itself is written only after OK.
    value.SetData(m_value.toStdString());
    KFormulaDlg dialog(list);
    dialog.SetData(&value);
    const bool accepted = dialog.DoModal() == QDialog::Accepted;
    if (accepted) {
        m_value = QString::fromStdString(value.GetData());
        if (inPlaceEdit) {
            inPlaceEdit->setText(m_value);
        }
    }
    if (inPlaceEdit) {
        inPlaceEdit->setFocus();
    } else if (list) {
        list->setFocus();
    }
    return accepted;
}
