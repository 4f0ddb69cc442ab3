#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/widgets/flash/kflashcolorobject.h"
#include "core/widgets/flash/kflashmanage.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

// A window whose picture is a surface with one line drawn on it.
class Flashing : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        m_dc.Attach(&m_surface);
        KLine(10, 10, 200, 150).Draw(&m_dc);
        m_before = m_surface.GetImage().copy();
    }

    std::unique_ptr<KObject> Line() const { return std::make_unique<KLine>(0, 100, 250, 100); }

    // Runs the event loop until the manager stops or the time is up.
    static void WaitUntilIdle(const KFlashManage& manager) {
        for (int i = 0; i < 200 && manager.IsFlashing(); ++i) {
            QTest::qWait(2);
        }
    }

    KSurface m_surface{120, 80};
    KDC m_dc;
    QImage m_before;
};

}  // namespace

TEST_F(Flashing, SixRoundsLeaveThePictureAsItWas) {
    QWidget window;
    KFlashManage manager;
    EXPECT_EQ(KFlashManage::GetCurrent(), &manager);
    EXPECT_EQ(manager._GetObjectCount(), 0);
    EXPECT_EQ(manager.GetInterval(), 1000);
    manager.SetInterval(3);
    KFlashManage::Attach(&window, &m_dc);
    EXPECT_EQ(manager._GetWnd(), &window);

    EXPECT_EQ(KFlashManage::FlashObject(Line(), 0), nullptr);
    ASSERT_EQ(manager._GetObjectCount(), 1);
    EXPECT_EQ(static_cast<KFlashColorObject*>(manager._GetAtObject(0))->GetColor(), 0x0000FFu);
    EXPECT_TRUE(manager.IsFlashing());
    EXPECT_EQ(manager.GetRound(), 0);  // nothing drawn before the event loop runs
    QCoreApplication::processEvents();
    EXPECT_EQ(manager.GetRound(), 1);
    EXPECT_NE(m_surface.GetImage(), m_before);  // odd rounds show the object
    WaitUntilIdle(manager);
    EXPECT_EQ(manager.GetRound(), 6);
    EXPECT_EQ(m_surface.GetImage(), m_before);

    // A new request replaces the entries; an empty one ends at once.
    std::vector<std::unique_ptr<KObject>> none;
    KFlashManage::FlashObject(std::move(none), 0);
    EXPECT_EQ(manager._GetObjectCount(), 0);
    EXPECT_FALSE(manager.IsFlashing());
}

TEST_F(Flashing, StopsCleanlyWhenTheManagerOrTheWindowGoes) {
    auto window = std::make_unique<QWidget>();
    auto manager = std::make_unique<KFlashManage>();
    manager->SetInterval(3);
    manager->_Attach(window.get(), &m_dc);
    KFlashManage::FlashObject(Line(), 0);
    QCoreApplication::processEvents();
    manager.reset();  // mid-flash: the entries go with it, no round follows
    EXPECT_EQ(KFlashManage::GetCurrent(), nullptr);
    QTest::qWait(20);

    // Without a manager the object stays with the caller.
    std::unique_ptr<KObject> kept = KFlashManage::FlashObject(Line(), 0);
    EXPECT_NE(kept, nullptr);

    KFlashManage second;
    second.SetInterval(3);
    second._Attach(window.get(), &m_dc);
    KFlashManage::FlashObject(std::move(kept), 0);
    QCoreApplication::processEvents();
    window.reset();
    WaitUntilIdle(second);
    EXPECT_FALSE(second.IsFlashing());
    EXPECT_EQ(second.GetRound(), 1);
    EXPECT_EQ(second._GetWnd(), nullptr);

    // Attaching another window stops a flash.
    QWidget other;
    QWidget third;
    second._Attach(&other, &m_dc);
    KFlashManage::FlashObject(Line(), 0);
    EXPECT_TRUE(second.IsFlashing());
    second._Attach(&third, &m_dc);
    EXPECT_FALSE(second.IsFlashing());
}
