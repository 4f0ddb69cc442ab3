#include "marker/widgets/kmqtplacementsink.h"

#include <QThread>

#include "marker/view/kmscrollview.h"

void KMQtPlacementSink::OnAutoMarkUpdate(const KMAutoMarkInfo& info) {
    if (QThread::currentThread() == thread()) {
        m_view.OnAutoMarkUpdate(info);
        return;
    }
    QMetaObject::invokeMethod(this, [this, &info] { m_view.OnAutoMarkUpdate(info); },
                              Qt::BlockingQueuedConnection);
}
