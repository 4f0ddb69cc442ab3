#pragma once

class QDialog;

// OK (1, "确定") and Cancel (2, "取消") one below the other from (x, y),
// wired to accept and reject.
void AddOkCancel(QDialog& dialog, int x, int y);
