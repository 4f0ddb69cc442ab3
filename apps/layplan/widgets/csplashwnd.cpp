/*
 * Shows the splash picture, loaded from the SysData folder beside the program or drawn in code,
 * centred over its owner, and loops the splash sound when asked. An application-wide event filter,
 * installed at construction, ends the splash. The first key or mouse press is swallowed, and a
 * modal window shown meanwhile ends it without swallowing anything. Finish removes the filter,
 * stops the sound, repaints the owner and closes, which deletes the window through
 * WA_DeleteOnClose. The destructor removes the filter again and stops a sound that is still
 * running.
 */
#include "apps/layplan/widgets/csplashwnd.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include <system_error>

#include "apps/layplan/app/layplantitles.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "platform/widgets/kcentredplace.h"
#include "platform/widgets/ksoundplayer.h"

CSplashWnd::CSplashWnd(const std::filesystem::path& programFolder, bool sing,
                       std::unique_ptr<KSoundPlayer> sound, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint),
      m_sound(sound ? std::move(sound) : std::make_unique<KSoundPlayer>()) {
    setObjectName(QStringLiteral("CSplashWnd"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Above its owner only, never above a box the program shows, and never
    // the active window that such a box would take as its parent.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setCursor(Qt::ArrowCursor);
    const std::filesystem::path wav = programFolder / "SysData" / "LayplanSplash.wav";
    std::error_code error;
    // The error_code overload keeps a failed file check from throwing, and such a failure counts
    // as no file. m_soundRunning turns true only when PlayLoop succeeds, and it decides whether
    // Stop is called later.
    if (sing && std::filesystem::is_regular_file(wav, error)) {
        m_soundRunning = m_sound->PlayLoop(wav.string());
    }
    KFileBitmap bitmap;
    if (bitmap.LoadFromFile((programFolder / "SysData" / "LayplanSplash.bmp").string())) {
        m_picture = bitmap.GetImage();
    } else {
        m_picture = BuiltInPicture();
    }
    // The size is fixed before centring because the centring uses size(); for the built-in picture
    // it is 400 by 240.
    setFixedSize(m_picture.size());
    move(KCentredPlace::TopLeft(size(), owner));
    qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd() {
    qApp->removeEventFilter(this);
    if (m_soundRunning) m_sound->Stop();
}

QImage CSplashWnd::BuiltInPicture() {
    QImage picture(400, 240, QImage::Format_RGB32);
    picture.fill(QColor(32, 64, 128));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(28);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromUtf8(LayplanTitles::kAppTitle));
    return picture;
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        // Once finished, the filter has already been removed; this covers events that are still
        // being delivered.
        if (m_finished) return false;
        Finish();
        // Returning true consumes the press, so the click that dismisses the splash does not reach
        // the widget under it.
        return true;
    case QEvent::Show:
        // A box shown at start (a file that failed to open) must be seen and
        // take the first click.
        if (const auto* shown = qobject_cast<QWidget*>(watched);
            !m_finished && shown && shown != this && shown->isWindow() && shown->isModal()) {
            Finish();
        }
        return false;
    default:
        return false;
    }
}

void CSplashWnd::Finish() {
    m_finished = true;
    qApp->removeEventFilter(this);
    if (m_soundRunning) {
        m_sound->Stop();
        m_soundRunning = false;
    }
    // The owner is repainted where the splash covered it.
    if (QWidget* owner = parentWidget()) owner->update();
    close();
}
