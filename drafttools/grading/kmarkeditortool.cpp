/*
 * Both DataChanged overloads do nothing here, so each tool overrides only its own record kind.
 */
#include "drafttools/grading/kmarkeditortool.h"

KMarkEditorTool::~KMarkEditorTool() = default;

void KMarkEditorTool::DataChanged(KMPointData*) {}

void KMarkEditorTool::DataChanged(KMLineData*) {}
