#pragma once

class QWidget;

// Tiles the program's background picture (KGlobalData::GetSysBkBitmapFile)
// over the whole widget from inside its paint event. False, with nothing
// painted, when no usable picture is installed.
bool PaintBackgroundTile(QWidget& widget);
