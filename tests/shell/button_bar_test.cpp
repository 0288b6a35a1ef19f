// The bars as the user meets them: the background colour, the button pictures and their two
// exceptions, the layout, and the hover rules through real pointer events on the main window's
// buttons (sound, animated pointer, focus).
#include "animated_cursor.h"
#include "button_bar.h"
#include "command_table.h"
#include "img_view.h"
#include "picture_button.h"
#include "ping_port.h"
#include "shell_test_support.h"
#include "tarn_view.h"
#include "view_switch.h"

#include <QAction>
#include <QDir>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

// The pointer arriving over a widget, as the window system reports it: an enter event, then a
// move.
void pointerTo(QWidget* widget, QPoint point = QPoint(4, 4)) {
    // The events go straight to the widget, with no hit test, and sendEvent returns after they are
    // handled, so callers can check the result on the next line. The real pointer does not move,
    // and no leave event is sent to the widget that was under it before.
    const QPointF local(point);
    const QPointF global = widget->mapToGlobal(local);
    QEnterEvent enter(local, local, global);
    QApplication::sendEvent(widget, &enter);
    QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A point of a bar's panel that no button covers.
QPoint backgroundPoint(const CButtonBar* bar) {
    // The left bar stacks its buttons downwards and the top bars run to the right, so the free
    // space lies past the last button in that direction. The bar must hold at least one button.
    const QRect last = bar->buttons().last()->geometry();
    return bar->bar() == ButtonBar::Left ? QPoint(2, last.bottom() + 4)
                                         : QPoint(last.right() + 4, 2);
}

// Both sides are brought to one pixel format first, so the comparison is about size and pixels and
// not about how each picture happens to be stored.
bool samePicture(const QPixmap& a, const QPixmap& b) {
    return a.toImage().convertToFormat(QImage::Format_ARGB32) ==
           b.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The button's drawing matches picture wherever the picture is opaque.
bool drawsPicture(QWidget* button, const QPixmap& picture) {
    // grab() renders the widget as it would paint itself now, so this tests the drawing and not
    // merely which picture is selected.
    const QImage drawn = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage wanted = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    if (drawn.size() != wanted.size()) {
        return false;
    }
    for (int y = 0; y < wanted.height(); ++y) {
        for (int x = 0; x < wanted.width(); ++x) {
            // Pixels that are partly or wholly transparent let the background through and are
            // skipped. A picture without an opaque pixel would therefore match any drawing of its
            // size.
            const QRgb pixel = wanted.pixel(x, y);
            if (qAlpha(pixel) == 255 && drawn.pixel(x, y) != pixel) {
                return false;
            }
        }
    }
    return true;
}

class ButtonBarTest : public ShellTest {};

TEST_F(ButtonBarTest, BarsHoldTheirButtonsInTableOrderWithTheirIndex) {
    CMainFrame& window = makeFrame();
    // One row per top bar, in the order of topBar(0) to topBar(2), with the command numbers from
    // left to right.
    const std::vector<std::vector<int>> expected = {
        {57665, 32821, 32824, 32822, 57607, 57609, 32827, 57670},
        {32823, 32871, 32870, 32772, 32771, 32773, 32828},
        {32882, 32783, 32900, 32901, 32902, 32903, 32904, 57634, 32878}};
    for (int k = 0; k < 3; ++k) {
        std::vector<int> ids;
        for (PictureButton* button : window.topBar(k)->buttons()) {
            // The size of ids before the push is the button's position, so indexes restart at 0 in
            // each bar: 32871, second in its bar, has index 1. The hover rules depend on these
            // indexes.
            EXPECT_EQ(button->index(), static_cast<int>(ids.size()));
            EXPECT_EQ(button->family(), BarFamily::Top);
            ids.push_back(button->commandId());
        }
        EXPECT_EQ(ids, expected[k]) << "top bar " << k;
    }
    std::vector<int> left;
    for (PictureButton* button : window.leftBar()->buttons()) {
        EXPECT_EQ(button->family(), BarFamily::Left);
        left.push_back(button->commandId());
    }
    EXPECT_EQ(left, (std::vector<int>{32829, 32830, 32831, 1001, 1000}));
    EXPECT_EQ(window.topBar(0)->objectName(), QStringLiteral("bar129"));
    EXPECT_EQ(window.leftBar()->objectName(), QStringLiteral("bar103"));
}

TEST_F(ButtonBarTest, ButtonsSitInsideTheirBarWithoutOverlapping) {
    CMainFrame& window = makeFrame();
    for (CButtonBar* bar :
         {window.topBar(0), window.topBar(1), window.topBar(2), window.leftBar()}) {
        // Button geometry is relative to the panel, so the panel's rectangle is taken from the
        // origin and not from its place in the bar.
        const QRect panel(QPoint(0, 0), bar->panel()->size());
        EXPECT_EQ(bar->panel()->size(), barPixelSize(bar->bar()));
        // A null rectangle intersects nothing, so the first button passes. Each later button is
        // compared with the one just before it.
        QRect previous;
        for (PictureButton* button : bar->buttons()) {
            EXPECT_TRUE(panel.contains(button->geometry())) << button->commandId();
            EXPECT_FALSE(button->geometry().intersects(previous)) << button->commandId();
            EXPECT_EQ(button->size(), button->pictures().normal.size());
            previous = button->geometry();
        }
        // After the loop, previous holds the last button, the one checked here against the area of
        // the busy animation.
        if (bar->bar() == ButtonBar::Camera) {
            EXPECT_FALSE(busyAnimationRect().intersects(previous));
        }
    }
    EXPECT_EQ(barPixelSize(ButtonBar::Sys), QSize(585, 52));
    EXPECT_EQ(barPixelSize(ButtonBar::Left), QSize(51, 392));
}

TEST_F(ButtonBarTest, BarsPaintTheirBackgroundInTheBarColour) {
    CMainFrame& window = makeFrame();
    for (CButtonBar* bar : {window.topBar(1), window.leftBar()}) {
        const QImage image = bar->grab().toImage();
        // backgroundPoint answers in panel coordinates while the grabbed image covers the whole
        // bar, so the point has to be mapped.
        const QPoint at = bar->panel()->mapTo(bar, backgroundPoint(bar));
        EXPECT_EQ(image.pixelColor(at), QColor(240, 157, 124));
        // Beyond the panel, the rest of the docked bar too.
        if (bar->width() > bar->panel()->width() + 4) {
            // The width condition puts this column past the panel's width: with the 51 pixel left
            // panel the bar is at least 56 wide, and column 53 is sampled.
            EXPECT_EQ(image.pixelColor(bar->width() - 3, 3), QColor(240, 157, 124));
        }
    }
}

TEST_F(ButtonBarTest, PictureRolesAndTheirTwoExceptions) {
    struct Case {
        int id;
        PictureRole role;
        const char* file;
    };
    // 32871 has a file of its own for each role. 32823 falls back to its normal picture when
    // disabled, and 32829 and 32830 do so when pressed or disabled. 1001 also sits in the left bar
    // but keeps its own disabled picture, so the exception does not cover that whole bar.
    const Case cases[] = {
        {32871, PictureRole::Normal, "Data/Buttons/32871_normal.png"},
        {32871, PictureRole::Pressed, "Data/Buttons/32871_pressed.png"},
        {32871, PictureRole::Focused, "Data/Buttons/32871_focused.png"},
        {32871, PictureRole::Disabled, "Data/Buttons/32871_disabled.png"},
        {32823, PictureRole::Pressed, "Data/Buttons/32823_pressed.png"},
        {32823, PictureRole::Disabled, "Data/Buttons/32823_normal.png"},
        {32829, PictureRole::Pressed, "Data/Buttons/32829_normal.png"},
        {32830, PictureRole::Disabled, "Data/Buttons/32830_normal.png"},
        {32831, PictureRole::Focused, "Data/Buttons/32831_focused.png"},
        {1001, PictureRole::Disabled, "Data/Buttons/1001_disabled.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buttonPictureFile(c.id, c.role), QString::fromLatin1(c.file));
    }
    // The same rules are checked on the loaded pixels. The comparisons that expect a difference
    // matter as well: without them, artwork that looked alike in each state would satisfy the
    // rest.
    const ButtonPictures ping = loadButtonPictures(CmdPingPort, "Ping Port", QSize(48, 40));
    EXPECT_TRUE(samePicture(ping.disabled, ping.normal));
    EXPECT_FALSE(samePicture(ping.pressed, ping.normal));
    const ButtonPictures sysBar = loadButtonPictures(CmdSysBar, "SYS BAR", QSize(40, 44));
    EXPECT_TRUE(samePicture(sysBar.pressed, sysBar.normal));
    EXPECT_TRUE(samePicture(sysBar.disabled, sysBar.normal));
    EXPECT_FALSE(samePicture(sysBar.focused, sysBar.normal));
    const ButtonPictures index = loadButtonPictures(CmdLoadIndex, "Load Index", QSize(48, 40));
    EXPECT_FALSE(samePicture(index.disabled, index.normal));
}

TEST_F(ButtonBarTest, MissingPicturesGivePlainButtonsOfTheFallbackSize) {
    // The folder exists but holds no pictures, so the loader has to make up a look for each role.
    QTemporaryDir empty;
    const ButtonPictures pictures =
        loadButtonPictures(CmdLoadIndex, "Load Index", QSize(48, 40), DataFolders({empty.path()}));
    for (PictureRole role :
         {PictureRole::Normal, PictureRole::Pressed, PictureRole::Focused, PictureRole::Disabled}) {
        EXPECT_EQ(pictures.forRole(role).size(), QSize(48, 40));
    }
    EXPECT_FALSE(samePicture(pictures.normal, pictures.disabled));
}

// Each picture file is decoded once: a second button of the same command, and a state that
// reuses the normal picture (Ping Port's disabled look), share the decoded picture; a file
// that changes is read again.
TEST_F(ButtonBarTest, APictureFileIsDecodedOnceAndAgainOnlyWhenItChanges) {
    const ButtonPictures first = loadButtonPictures(CmdPingPort, "Ping Port", QSize(48, 40));
    const ButtonPictures second = loadButtonPictures(CmdPingPort, "Ping Port", QSize(48, 40));
    // Null pixmaps all have the same cache key, so without this check a failed load would pass the
    // comparisons below.
    ASSERT_FALSE(first.normal.isNull());
    // Equal cache keys mean shared pixmap data, which is stronger than equal pixels: decoding the
    // file twice would give two keys.
    EXPECT_EQ(first.normal.pixmap().cacheKey(), second.normal.pixmap().cacheKey());
    EXPECT_EQ(first.disabled.pixmap().cacheKey(), first.normal.pixmap().cacheKey());

    ASSERT_TRUE(QDir(environment->path()).mkpath(QStringLiteral("Own/Data/Buttons")));
    const QString own = environment->filePath(QStringLiteral("Own/Data/Buttons/32823_normal.png"));
    QImage picture(30, 22, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    ASSERT_TRUE(picture.save(own));
    const DataFolders folders({environment->filePath(QStringLiteral("Own"))});
    const ButtonPictures before =
        loadButtonPictures(CmdPingPort, "Ping Port", QSize(48, 40), folders);
    EXPECT_TRUE(samePicture(before.normal, QPixmap::fromImage(picture)));
    // The new picture differs in both size and colour, so a stale copy of the first cannot pass
    // the comparison below.
    picture = QImage(34, 26, QImage::Format_RGB32);
    picture.fill(QColor(200, 10, 30));
    ASSERT_TRUE(picture.save(own));
    const ButtonPictures after =
        loadButtonPictures(CmdPingPort, "Ping Port", QSize(48, 40), folders);
    EXPECT_TRUE(samePicture(after.normal, QPixmap::fromImage(picture)));
}

TEST_F(ButtonBarTest, PicturesAreTakenFromTheWorkingFolderFirst) {
    // A working folder of its own whose Data holds one picture of an unusual size.
    environment.reset();
    // The reset above destroys the old environment before this one is built; a plain assignment
    // would have both alive for a moment.
    environment = std::make_unique<ShellEnvironment>(false);
    ASSERT_TRUE(environment->ok());
    ASSERT_TRUE(QDir(environment->path()).mkpath(QStringLiteral("Data/Buttons")));
    QImage own(30, 22, QImage::Format_RGB32);
    own.fill(QColor(10, 200, 30));
    ASSERT_TRUE(own.save(environment->filePath(QStringLiteral("Data/Buttons/32823_normal.png"))));
    // value(0) gives an empty string when there are no roots, so that case fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(DataFolders::standard().roots().value(0), QDir::currentPath());

    CMainFrame& window = makeFrame(); // with the standard data folders
    PictureButton* ping = window.topBar(1)->button(CmdPingPort);
    ASSERT_NE(ping, nullptr);
    // The button takes the size of the picture found, 30x22, and not the 48x40 that the other
    // tests pass as the fallback for this command.
    EXPECT_EQ(ping->size(), QSize(30, 22));
    EXPECT_TRUE(samePicture(ping->pictures().normal, QPixmap::fromImage(own)));
    // Ping Port shows its normal picture when disabled too.
    EXPECT_TRUE(samePicture(ping->pictures().disabled, QPixmap::fromImage(own)));
}

TEST_F(ButtonBarTest, AButtonShowsThePictureOfItsState) {
    CMainFrame& window = makeFrame();
    PictureButton* ping = window.topBar(1)->button(CmdPingPort);
    PictureButton* loadImages = window.topBar(1)->button(CmdLoadImages);
    // Load Images is disabled in a fresh window and Ping Port is enabled, which gives the test
    // both states without any setup.
    EXPECT_EQ(loadImages->shownRole(), PictureRole::Disabled);
    EXPECT_EQ(ping->shownRole(), PictureRole::Normal);
    ping->setFocus();
    EXPECT_EQ(ping->shownRole(), PictureRole::Focused);
    // The button still has focus here, so this also shows that the pressed picture wins over the
    // focused one. setDown changes the look without running the command.
    ping->setDown(true);
    EXPECT_EQ(ping->shownRole(), PictureRole::Pressed);
    ping->setDown(false);
    // What the button draws is the focused picture, and the normal one once focus goes.
    EXPECT_TRUE(drawsPicture(ping, ping->pictures().focused));
    // Focus is handed to the shown view, as the hover code does when the pointer reaches a bar's
    // background.
    window.viewSwitch()->currentWidget()->setFocus();
    EXPECT_EQ(ping->shownRole(), PictureRole::Normal);
    EXPECT_TRUE(drawsPicture(ping, ping->pictures().normal));
    EXPECT_TRUE(drawsPicture(loadImages, loadImages->pictures().disabled));
    // Shows that the two pictures differ in an opaque pixel; otherwise the line above would prove
    // nothing about which one was drawn.
    EXPECT_FALSE(drawsPicture(loadImages, loadImages->pictures().normal));
}

TEST_F(ButtonBarTest, HoverSoundsFollowTheRulesOnTheRealButtons) {
    CMainFrame& window = makeFrame();
    // Some buttons start disabled and a disabled button gives no hover sound, so they are enabled
    // before the pointer arrives.
    OnEnableAllButtons(window.state());
    window.updateCommandStates();
    CButtonBar* camera = window.topBar(1);
    PictureButton* first = camera->buttons().at(0);
    PictureButton* second = camera->buttons().at(1);

    pointerTo(first);
    // A family starts as if index 0 were already under the pointer, so reaching that button is no
    // change and makes no sound. Focus moves to it all the same.
    EXPECT_TRUE(sound.played.isEmpty()) << "index 0 right after start is silent";
    EXPECT_TRUE(first->hasFocus());
    pointerTo(second);
    // sound.played keeps the whole history, so the sizes checked below are running totals: moving
    // from index 1 back to 0 makes two, and staying on 0 adds none.
    EXPECT_EQ(sound.played, QStringList{QStringLiteral("wave")});
    pointerTo(first);
    EXPECT_EQ(sound.played.size(), 2);
    pointerTo(first); // still over it
    EXPECT_EQ(sound.played.size(), 2);

    // Crossing the background: focus goes back to the shown view, and the button sounds again.
    pointerTo(camera->panel(), backgroundPoint(camera));
    // kHoverNone is not the starting state: after it, index 0 counts as a change and sounds, which
    // the third sound below confirms.
    EXPECT_EQ(window.hoverFeedback().hoverIndex(BarFamily::Top), kHoverNone);
    EXPECT_TRUE(window.viewSwitch()->currentWidget()->hasFocus());
    pointerTo(first);
    EXPECT_EQ(sound.played.size(), 3);

    // The left bar is its own family: its first button is silent at first.
    PictureButton* sysBar = window.leftBar()->buttons().at(0);
    // The top family has sounded three times by now, yet this button, index 0 of the left family,
    // stays silent, so the two families keep separate indexes.
    pointerTo(sysBar);
    EXPECT_EQ(sound.played.size(), 3);

    // The pointer over a view resets both families.
    pointerTo(window.viewSwitch()->indexView(), QPoint(200, 200));
    EXPECT_EQ(window.hoverFeedback().hoverIndex(BarFamily::Top), kHoverNone);
    EXPECT_EQ(window.hoverFeedback().hoverIndex(BarFamily::Left), kHoverNone);
    pointerTo(sysBar);
    // The same button that was silent above sounds now, because passing over the view set its
    // family to kHoverNone.
    EXPECT_EQ(sound.played.size(), 4);
}

TEST_F(ButtonBarTest, SpeakerBeepsAndMuteIsSilentButPointerAndFocusStillChange) {
    CMainFrame& window = makeFrame();
    OnEnableAllButtons(window.state());
    window.updateCommandStates();
    CButtonBar* camera = window.topBar(1);
    window.setSoundMode(SoundSpeaker);
    // The second button is used because index 0 would be silent right after the start, whatever
    // the sound mode.
    pointerTo(camera->buttons().at(1));
    EXPECT_EQ(sound.played, QStringList{QStringLiteral("beep")});

    window.setSoundMode(SoundMute);
    // Drops the beep from the speaker step, so the empty list below speaks for the mute mode
    // alone.
    sound.played.clear();
    PictureButton* ping = camera->buttons().at(0);
    pointerTo(ping);
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_TRUE(ping->hasFocus());
    // Qt sets this attribute when a widget is given a cursor of its own, so it shows that the
    // pointer was changed.
    EXPECT_TRUE(ping->testAttribute(Qt::WA_SetCursor));
    // Ping Port has index 0, yet the family's index is still the 1 left by the speaker step: a
    // hover in mute mode does not record the new button.
    EXPECT_EQ(window.hoverFeedback().hoverIndex(BarFamily::Top), 1);
}

TEST_F(ButtonBarTest, ButtonsShowTheirFamilysAnimatedPointer) {
    CMainFrame& window = makeFrame();
    PictureButton* top = window.topBar(1)->buttons().at(0);
    PictureButton* left = window.leftBar()->buttons().at(0);
    // No leave event follows, so the top button keeps its cursor while the left one gets its own,
    // and both can be inspected together.
    pointerTo(top);
    pointerTo(left);
    ASSERT_TRUE(top->testAttribute(Qt::WA_SetCursor));
    ASSERT_TRUE(left->testAttribute(Qt::WA_SetCursor));
    AnimatedCursor rightWren;
    ASSERT_TRUE(rightWren.load(environment->filePath("Data/Cursor/RWren.ani")));
    AnimatedCursor leftWren;
    ASSERT_TRUE(leftWren.load(environment->filePath("Data/Cursor/LWren.ani")));
    // The cursor is compared by its image, since the animation may have reached any frame when the
    // test looks.
    const auto frameOf = [](const QCursor& cursor) { return cursor.pixmap().toImage(); };
    // Each family's pointer is one of its own file's frames, and the two files differ.
    auto isFrameOf = [&](const QCursor& cursor, const AnimatedCursor& pointer) {
        for (const AniFrame& frame : pointer.data().frames) {
            if (frame.image.convertToFormat(QImage::Format_ARGB32) ==
                frameOf(cursor).convertToFormat(QImage::Format_ARGB32)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(isFrameOf(top->cursor(), rightWren));
    EXPECT_TRUE(isFrameOf(left->cursor(), leftWren));
    // Guards the two checks above: if both files held the same frames, they would pass even with
    // the families mixed up.
    EXPECT_FALSE(isFrameOf(top->cursor(), leftWren));
}

TEST_F(ButtonBarTest, ADisabledButtonTakesNoPointerInput) {
    CMainFrame& window = makeFrame();
    PictureButton* loadIndex = window.topBar(1)->button(CmdLoadIndex);
    ASSERT_FALSE(loadIndex->isEnabled());
    // Puts the family in the state where reaching any enabled button would sound, so the silence
    // below comes from the button being disabled and not from an unchanged index.
    window.hoverFeedback().backgroundEntered(BarFamily::Top);
    pointerTo(loadIndex);
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_FALSE(loadIndex->hasFocus());
    QTest::mouseClick(loadIndex, Qt::LeftButton);
    // The click must not have run the command: no image source is chosen and no message was shown
    // to the user.
    EXPECT_EQ(window.state().imageSource, SourceNone);
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
