#pragma once

// What the document asks of the window around it: fitting the view and
// refreshing the piece pane. The view may not exist (yet).
class TraceboardViewHost {
public:
    virtual ~TraceboardViewHost() = default;
    virtual bool HasView() const = 0;
    // Fits the whole board into the view.
    virtual void ZoomFull() = 0;
    // Lists the layer's pieces again, scrolled to the first.
    virtual void RefreshPieceList() = 0;
};
