#pragma once

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <memory>

class KSoundPlayer;

// The splash window: "SysData/LayplanSplash.bmp" beside the program (or a
// built-in picture), frameless, of the picture's size, centred, owned by the
// main window and so kept above it (it takes the first press, so it must be
// seen); its sound "SysData/LayplanSplash.wav" looped when the settings ask
// for it and the file exists. The first key or mouse button press anywhere
// in the program is consumed, closes the window and stops the sound; a modal
// box shown meanwhile closes it too, so the box is seen and takes the press.
class CSplashWnd : public QWidget {
public:
    // The owner is the main window.
    CSplashWnd(const std::filesystem::path& programFolder, bool sing,
               std::unique_ptr<KSoundPlayer> sound, QWidget* owner);
    ~CSplashWnd() override;

    bool IsSoundRunning() const { return m_soundRunning; }
    const QImage& GetPicture() const { return m_picture; }
    static QImage BuiltInPicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Finish();

    QImage m_picture;
    std::unique_ptr<KSoundPlayer> m_sound;
    bool m_soundRunning = false;
    bool m_finished = false;
};
