// The splash screen: shown at start unless turned off, hidden by its timer, by a click into
// it or by any key or button anywhere in the program, the key or click then doing nothing
// else; one at a time.
#include "button_bar.h"
#include "picture_button.h"
#include "shell_test_support.h"
#include "splash_window.h"

#include <QPixmap>
#include <QTest>

namespace {

class SplashWindowTest : public ShellTest {
protected:
    // Lets the hidden splash window be destroyed.
    static void settle() { QTest::qWait(20); }
};

TEST_F(SplashWindowTest, StartShowsTheSplashPictureCentred) {
    CMainFrame& window = makeFrame(/*splash=*/true);
    CSplashWnd* splash = CSplashWnd::current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->parentWidget(), &window);
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    const QPixmap picture(environment->filePath("Data/Splash.png"));
    EXPECT_EQ(splash->size(), picture.size());
    const QRect screen = splash->screen()->availableGeometry();
    EXPECT_LE(std::abs(splash->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(splash->geometry().center().y() - screen.center().y()), 1);
    window.close();
}

TEST_F(SplashWindowTest, NoSplashWhenTurnedOff) {
    makeFrame(/*splash=*/false);
    EXPECT_EQ(CSplashWnd::current(), nullptr);
}

TEST_F(SplashWindowTest, AKeyOnlyHidesTheSplash) {
    CMainFrame& window = makeFrame(/*splash=*/true);
    ASSERT_NE(CSplashWnd::current(), nullptr);
    ASSERT_EQ(window.state().enableMask[CameraBar], 1u);
    // A camera appears after the start ping; F5 (Ping Port) would find it, but while the
    // splash shows the key only hides it.
    attachCamera();
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    EXPECT_EQ(window.state().enableMask[CameraBar], 1u);
    settle();
    // The next key works as usual.
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(window.state().enableMask[CameraBar], 3u);
}

TEST_F(SplashWindowTest, AModifierKeyAloneHidesTheSplash) {
    CMainFrame& window = makeFrame(/*splash=*/true);
    ASSERT_NE(CSplashWnd::current(), nullptr);
    QTest::keyPress(&window, Qt::Key_Alt);
    QTest::keyRelease(&window, Qt::Key_Alt);
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    EXPECT_EQ(window.state().shownTopBar, TopBarCamera);
}

TEST_F(SplashWindowTest, AClickAnywhereOnlyHidesTheSplash) {
    CMainFrame& window = makeFrame(/*splash=*/true);
    ASSERT_NE(CSplashWnd::current(), nullptr);
    PictureButton* imageBar = window.leftBar()->button(CmdImageBar);
    QTest::mouseClick(imageBar, Qt::LeftButton);
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    EXPECT_EQ(window.state().shownTopBar, TopBarCamera);
    settle();
    QTest::mouseClick(imageBar, Qt::LeftButton);
    EXPECT_EQ(window.state().shownTopBar, TopBarImage);
}

TEST_F(SplashWindowTest, AClickIntoTheSplashHidesIt) {
    makeFrame(/*splash=*/true);
    CSplashWnd* splash = CSplashWnd::current();
    ASSERT_NE(splash, nullptr);
    QTest::mouseClick(splash, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(CSplashWnd::current(), nullptr);
}

TEST_F(SplashWindowTest, TheTimerHidesItAndDestroysIt) {
    QWidget owner;
    QPixmap picture(40, 30);
    picture.fill(Qt::red);
    QPointer<CSplashWnd> splash = CSplashWnd::showSplashScreen(&owner, picture, 50);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(CSplashWnd::current(), splash.data());
    // Only one at a time.
    EXPECT_EQ(CSplashWnd::showSplashScreen(&owner, picture, 50), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&splash] { return splash.isNull(); }, 3000));
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    EXPECT_EQ(kSplashShowMs, 3750);
    // Once gone, another may be shown.
    QPointer<CSplashWnd> next = CSplashWnd::showSplashScreen(&owner, picture, 50);
    EXPECT_NE(next, nullptr);
    next->hideSplashScreen();
}

TEST_F(SplashWindowTest, AMissingPictureShowsNoSplash) {
    QWidget owner;
    EXPECT_EQ(CSplashWnd::showSplashScreen(&owner, QPixmap()), nullptr);
    EXPECT_EQ(CSplashWnd::current(), nullptr);
}

} // namespace
