#pragma once

class KMLineData;
class KMPointData;

// What the grading editor windows call back in the tool that owns them.
class KMarkEditorTool {
public:
    virtual ~KMarkEditorTool();
    // The selection becomes the record (null: nothing) and the view is
    // redrawn. Each tool answers for its own kind of record.
    virtual void DataChanged(KMPointData* record);
    virtual void DataChanged(KMLineData* record);
    // A value typed into a window changed the document.
    virtual void SetModifiedFlag() = 0;
};
