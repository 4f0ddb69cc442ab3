#pragma once

#include <QObject>

#include "marker/engines/kmautomarksink.h"

class KMScrollView;

// Hands the placements of an automatic run from its worker thread to the
// marker view on the user-interface thread (the thread that made the sink)
// and waits until the view has laid each one, so the engine's next decision
// sees it. A call on the user-interface thread itself goes straight through.
class KMQtPlacementSink : public QObject, public KMAutoMarkSink {
public:
    // The view is not owned and must outlive the sink.
    explicit KMQtPlacementSink(KMScrollView& view) : m_view(view) {}

    void OnAutoMarkUpdate(const KMAutoMarkInfo& info) override;

private:
    KMScrollView& m_view;
};
