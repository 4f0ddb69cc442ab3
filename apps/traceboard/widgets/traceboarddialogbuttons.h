#pragma once

class QDialog;
class QDialogButtonBox;

// OK (id 1) and Cancel (id 2) wired to the dialog's accept and reject.
QDialogButtonBox* AddOkCancel(QDialog& dialog);
