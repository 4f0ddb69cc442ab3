#pragma once

#include <QString>

#include "core/model/values/kdata.h"

class QLineEdit;
class QWidget;

// A text property edited in the formula dialog through its edit button (the
// document pane's lengths). The property list shows it and calls
// OnClickButton when its button is pressed.
class CBCGPFormulaProp {
public:
    CBCGPFormulaProp(const QString& name, const QString& value, int data, const QString& description,
                     KDataTypeEnum dataType);

    const QString& GetName() const { return m_name; }
    const QString& GetValue() const { return m_value; }
    void SetValue(const QString& value) { m_value = value; }
    int GetData() const { return m_data; }
    const QString& GetDescription() const { return m_description; }
    KDataTypeEnum GetDataType() const { return m_dataType; }

    // Runs the formula dialog on a temporary value named like the property.
    // OK makes the dialog's text the value and shows it in the open in-place
    // edit (null when none); Cancel changes nothing. The focus goes back to
    // the edit, else to the list. True when the value was written.
    bool OnClickButton(QWidget* list, QLineEdit* inPlaceEdit);

private:
    QString m_name;
    QString m_value;
    int m_data;
    QString m_description;
    KDataTypeEnum m_dataType;
};
