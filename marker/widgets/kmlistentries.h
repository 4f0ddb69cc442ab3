#pragma once

#include "marker/dialogs/kpatternfiledata.h"

class QListWidget;
class QWidget;

// The multiple-selection list boxes of the pattern-file dialogs: a click
// toggles an entry; the presenter's entries go in and come back out.
namespace kmlistentries {

QListWidget* MultiList(QWidget* parent, int id, int x, int y, int w, int h);
void Fill(QListWidget* list, const KListEntries& entries);
// The selection states of the list into the entries of the same texts.
void ReadSelection(const QListWidget* list, KListEntries& entries);

}  // namespace kmlistentries
