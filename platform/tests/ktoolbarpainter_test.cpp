#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPainter>

#include <map>
#include <string>

#include "platform/testing/ktestoutput.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/ktoolbarpainter.h"

namespace {
using Picture = KToolbarPainter::Picture;

class ToolbarPainter : public KWidgetTest {};

// Every picture reads, stays inside the button grid, leaves most of it clear
// and differs from every other one; the sheet of all goes to the output.
TEST_F(ToolbarPainter, EveryPictureIsDrawnInsideItsGridAndIsItsOwn) {
    constexpr int kMargin = 4;
    const int count = static_cast<int>(Picture::kCount);
    QImage sheet(count * (KToolbarPainter::kWidth + 2), KToolbarPainter::kHeight * 2, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    std::map<QByteArray, int> seen;
    for (int i = 1; i < count; ++i) {
        const auto picture = static_cast<Picture>(i);
        QImage canvas(KToolbarPainter::kWidth + 2 * kMargin, KToolbarPainter::kHeight + 2 * kMargin,
                      QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            painter.translate(kMargin, kMargin);
            EXPECT_TRUE(KToolbarPainter::Draw(painter, picture)) << i;
        }
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                if (qAlpha(canvas.pixel(x, y)) < 64) {
                    continue;
                }
                const bool in = x >= kMargin && x < kMargin + KToolbarPainter::kWidth && y >= kMargin &&
                                y < kMargin + KToolbarPainter::kHeight;
                ++(in ? inside : outside);
            }
        }
        EXPECT_EQ(outside, 0) << i;
        EXPECT_GT(inside, 8) << i;
        EXPECT_LT(inside, KToolbarPainter::kWidth * KToolbarPainter::kHeight * 3 / 4) << i;
        const QImage image = KToolbarPainter::Image(picture, 2);
        EXPECT_EQ(image.size(), QSize(KToolbarPainter::kWidth * 2, KToolbarPainter::kHeight * 2));
        const QByteArray bytes(reinterpret_cast<const char*>(canvas.constBits()),
                               static_cast<qsizetype>(canvas.sizeInBytes()));
        const auto [at, fresh] = seen.emplace(bytes, i);
        EXPECT_TRUE(fresh) << i << " draws the same as " << at->second;
        QPainter(&sheet).drawImage(i * (KToolbarPainter::kWidth + 2), 0, image);
    }
    EXPECT_TRUE(sheet.save(QString::fromStdString((TestOutputDir() / "toolbar_pictures.png").string())));
    QImage none(4, 4, QImage::Format_ARGB32);
    QPainter painter(&none);
    EXPECT_FALSE(KToolbarPainter::Draw(painter, Picture::kNone));
    EXPECT_TRUE(KToolbarPainter::Icon(Picture::kNone).isNull());
}

// The name a button shows in its tooltip and the status bar: the text
// without its mnemonic and trailing dots.
TEST_F(ToolbarPainter, ButtonsKeepTheirNamesBesideThePicture) {
    struct Case {
        const char* text;
        const char* name;
    };
    const Case cases[] = {
        {"新建(&N)", "新建"}, {"打开(&O)...", "打开"}, {"&Save", "Save"},
        {"放 大 镜", "放 大 镜"}, {"顺时针旋转..", "顺时针旋转"}, {"R&&D", "R&D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KToolbarPainter::NameOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.name)) << c.text;
    }

    constexpr KToolbarPainter::Entry kTable[] = {{57600, Picture::kNew}, {32852, Picture::kAutoMark}};
    EXPECT_EQ(KToolbarPainter::Find(kTable, 32852), Picture::kAutoMark);
    EXPECT_EQ(KToolbarPainter::Find(kTable, 32853), Picture::kNone);

    // A name given stays; a followed one changes with the action's text.
    QAction given(QStringLiteral("打开文件..."));
    KToolbarPainter::Dress(given, Picture::kOpen, QStringLiteral("打开"));
    EXPECT_FALSE(given.icon().isNull());
    EXPECT_EQ(given.toolTip(), "打开");
    EXPECT_EQ(given.statusTip(), "打开");
    // The picture is drawn when the button first shows, as it was drawn
    // when the icon was made: both scales, and greyed when disabled.
    for (const int scale : {1, 2}) {
        const QSize size(KToolbarPainter::kWidth * scale, KToolbarPainter::kHeight * scale);
        EXPECT_EQ(given.icon().pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  KToolbarPainter::Image(Picture::kOpen, scale))
            << scale;
    }
    EXPECT_EQ(given.icon().availableSizes().size(), 2);
    const QImage disabled = given.icon().pixmap(QSize(16, 15), 1.0, QIcon::Disabled).toImage();
    EXPECT_EQ(disabled.size(), QSize(16, 15));
    EXPECT_NE(disabled.convertToFormat(QImage::Format_ARGB32_Premultiplied), KToolbarPainter::Image(Picture::kOpen));
    QAction followed(QStringLiteral("32852"));
    KToolbarPainter::Dress(followed, Picture::kAutoMark);
    followed.setText(QStringLiteral("自动排料(&A)"));
    EXPECT_EQ(followed.toolTip(), "自动排料");
    EXPECT_EQ(followed.statusTip(), "自动排料");
    // Without a picture the button shows its name as text.
    QAction bare(QStringLiteral("x"));
    KToolbarPainter::Dress(bare, Picture::kNone, QStringLiteral("尺寸表"));
    EXPECT_TRUE(bare.icon().isNull());
    EXPECT_EQ(bare.iconText(), "尺寸表");
}
}  // namespace
