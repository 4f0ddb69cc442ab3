#pragma once

class QDialog;
class QLabel;
class QLineEdit;

// The rows of the small option dialogs: a caption, a number edit and a unit
// label, with numbers shown and read the same in every locale.
namespace KOptionRows {

// The edit of a row at height y; the unit label gets unitId when it is
// not -1 (so its text can change).
QLineEdit* AddNumberRow(QDialog& dialog, const char* caption, int editId, const char* unit, int unitId,
                        int y);
QLabel* AddLabel(QDialog& dialog, const char* text, int x, int y, int width, int id = -1);
void ShowNumber(QLineEdit& edit, double value);
// False, with the number check's message shown and the edit focused, when
// the text is no number.
bool ReadNumber(QLineEdit& edit, double& value);

}  // namespace KOptionRows
