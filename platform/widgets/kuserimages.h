#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

class QAction;

// The pictures the user drew for buttons: a store of 16 by 15 images kept
// side by side in one BMP file (light grey is transparent), read when the
// window starts and written back whenever an image changes, and which
// command shows which image, in the "UserImages" group of the program's
// settings. A command without one shows what it showed before.
class KUserImages {
public:
    static constexpr const char* kFileName = "UserImages.bmp";
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 15;
    // Where the file has light grey the button shows through.
    static constexpr QRgb kTransparent = 0xFFC0C0C0;
    static constexpr const char* kCannotWrite = "无法保存按钮图像文件:";

    // The file need not exist; a short or broken one gives no images. find
    // gives a command's action, null for none.
    KUserImages(std::filesystem::path file, std::function<QAction*(unsigned id)> find, QString organization,
                QString application);

    int GetCount() const { return static_cast<int>(m_images.size()); }
    // The command's picture; a null image when it has none.
    QImage ImageOf(unsigned id) const;
    // What to start drawing from: the command's picture, else what its
    // action shows, else nothing.
    QImage PictureOf(unsigned id) const;
    // The command shows the picture from now on (its own image in the store
    // replaced, or a new one); false when the file could not be written, as
    // the user is told.
    bool SetImage(unsigned id, const QImage& image);
    // The command shows what it showed before it had a picture.
    bool ClearImage(unsigned id);
    // The action shows its command's picture when it has one.
    void Dress(QAction& action);
    // The same for every command with a picture that has an action.
    void DressAll();

    // The images of a file's bytes; none for anything but a BMP of 15 rows
    // and whole images.
    static std::vector<QImage> Decode(const QByteArray& bytes);
    static QByteArray Encode(const std::vector<QImage>& images);

private:
    bool Write() const;
    void SaveChoices() const;
    void DressCommand(unsigned id);

    std::filesystem::path m_file;
    std::function<QAction*(unsigned id)> m_find;
    QString m_organization;
    QString m_application;
    std::vector<QImage> m_images;
    std::map<unsigned, int> m_choices;     // command -> image
    std::map<unsigned, QIcon> m_originals;  // what the commands showed before
};
