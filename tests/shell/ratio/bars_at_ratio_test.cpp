// The main window's own pictures on a dense screen: every bar button, the busy clip, the bars'
// pointers, the splash picture and the window icon are the artwork drawn for the screen's ratio
// (the @2x twins at ratio 2 and at 1.5), painted on the device's pixels at the pictures' logical
// size. At a whole ratio each bar as the X server shows it is compared pixel for pixel with the
// twins laid on the bar colour, and with the 1x pictures blown up, which it must not be.
#include "animated_cursor.h"
#include "animation_clip.h"
#include "artwork_manifest.h"
#include "button_bar.h"
#include "command_table.h"
#include "dialog_button.h"
#include "menu_icons.h"
#include "picture_button.h"
#include "screen_grab.h"
#include "settings_commands.h"
#include "settings_dialogs.h"
#include "sharp_artwork.h"
#include "shell_test_support.h"
#include "splash_window.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

using test_support::shownOnScreen;

qreal ratio() {
    return qApp->devicePixelRatio();
}

bool wholeRatio() {
    return ratio() == std::floor(ratio());
}

QString dataFile(const QString& relativePath) {
    // relativePath starts with "Data/", as the program's lookups give it.
    return ShellEnvironment::artworkFolder() + relativePath.mid(4);
}

QImage argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The largest difference of one colour channel between two pictures of the same size; 256 when
// the sizes differ.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return 256;
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// The picture as a bar shows it: laid on the bar colour over `devicePixels`, each picture pixel
// on as many device pixels as that takes (one for the twin, a square of them for a 1x picture
// blown up, as a painter draws a 1x pixmap on a dense screen).
QImage onBarColour(const QImage& picture, QSize devicePixels) {
    QImage shown(devicePixels, QImage::Format_RGB32);
    shown.fill(kBarBackground);
    QPainter painter(&shown);
    painter.drawImage(QRect(QPoint(0, 0), devicePixels),
                      picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    painter.end();
    return shown;
}

// The bar buttons the manifest draws pictures for: the entries named by a command id.
int barPictureCount() {
    int count = 0;
    for (const datafile::ButtonPicture& picture : datafile::kButtonPictures) {
        count += std::isdigit(static_cast<unsigned char>(picture.name[0])) != 0;
    }
    return count;
}

class BarsAtRatio : public ShellTest {};

TEST_F(BarsAtRatio, EveryBarShowsOnScreenThePicturesDrawnForTheScreen) {
    CMainFrame& window = makeFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int drawn = artworkRatio(ratio());
    ASSERT_EQ(drawn, 2) << "ratios 1.5 and 2 both take the pictures drawn at 2";
    struct Shown {
        CButtonBar* bar;
        int top; // the top bar to show first, -1 for the left bar
    };
    const Shown bars[] = {{window.topBar(0), 0},
                          {window.topBar(1), 1},
                          {window.topBar(2), 2},
                          {window.leftBar(), -1}};
    int compared = 0;
    for (const Shown& entry : bars) {
        CButtonBar* bar = entry.bar;
        if (entry.top >= 0) {
            window.showTopBar(entry.top);
        }
        ASSERT_TRUE(bar->isVisible());
        const QImage screen = shownOnScreen(bar);
        ASSERT_EQ(screen.size(), (QSizeF(bar->size()) * ratio()).toSize())
            << "the server holds the bar's device pixels";
        ASSERT_FALSE(bar->buttons().isEmpty());
        for (PictureButton* button : bar->buttons()) {
            SCOPED_TRACE(button->commandId());
            const PictureRole role = button->shownRole();
            const QString file = buttonPictureFile(button->commandId(), role);
            const QImage twin(dataFile(pathAtRatio(file, drawn)));
            const QImage oneX(dataFile(file));
            ASSERT_FALSE(twin.isNull());
            ASSERT_EQ(twin.size(), oneX.size() * 2);
            // The button keeps its logical size and holds the twin, not a scaled 1x picture.
            EXPECT_EQ(button->size(), oneX.size());
            const QPixmap& held = button->pictures().forRole(role);
            EXPECT_EQ(held.devicePixelRatio(), drawn);
            EXPECT_EQ(argb(held.toImage()), argb(twin));
            if (!wholeRatio()) {
                continue;
            }
            const QImage shown =
                screen.copy(QRect(button->mapTo(bar, QPoint(0, 0)) * drawn, twin.size()));
            EXPECT_EQ(largestDifference(shown, onBarColour(twin, twin.size())), 0)
                << "the screen shows the 2x picture";
            // The fixture tells the two apart: the 1x picture blown up is far from the twin.
            EXPECT_GT(largestDifference(shown, onBarColour(oneX, twin.size())), 40)
                << "not the 1x picture blown up";
            ++compared;
        }
        if (AnimationClip* busy = bar->busyAnimation(); busy != nullptr) {
            // The busy clip's still frame: the frame drawn at 2, on the device's pixels.
            SCOPED_TRACE("busy animation");
            AnimationClip twin;
            ASSERT_TRUE(twin.open(dataFile(pathAtRatio(dataFilePath(datafile::kBusyClip), drawn))));
            ASSERT_EQ(twin.frameSize(), QSize(80, 80));
            EXPECT_EQ(busy->frameSize(), twin.frameSize());
            EXPECT_EQ(busy->sizeHint(), QSize(40, 40)) << "its logical size stays";
            ASSERT_TRUE(twin.seek(busy->currentFrame()));
            if (wholeRatio()) {
                const QPoint at = busy->mapTo(bar, QPoint(3, 3)) * drawn;
                EXPECT_EQ(largestDifference(screen.copy(QRect(at, twin.frameSize())),
                                            twin.currentImage()),
                          0);
            }
        }
    }
    if (wholeRatio()) {
        EXPECT_EQ(compared, barPictureCount()) << "every bar button was compared";
    }
}

TEST_F(BarsAtRatio, TheBarsPointersAreTheOnesDrawnForTheScreen) {
    CMainFrame& window = makeFrame();
    struct Family {
        CButtonBar* bar;
        const char* file;
    };
    const Family families[] = {{window.topBar(0), datafile::kTopPointer},
                               {window.leftBar(), datafile::kLeftPointer}};
    for (const Family& family : families) {
        SCOPED_TRACE(family.file);
        const auto enabled =
            std::find_if(family.bar->buttons().begin(), family.bar->buttons().end(),
                         [](const PictureButton* button) { return button->isEnabled(); });
        ASSERT_NE(enabled, family.bar->buttons().end());
        PictureButton* button = *enabled;
        // The pointer comes over the button.
        const QPointF inside(button->width() / 2.0, button->height() / 2.0);
        QEnterEvent enter(inside, button->mapTo(&window, inside), button->mapToGlobal(inside));
        QApplication::sendEvent(button, &enter);
        ASSERT_TRUE(button->testAttribute(Qt::WA_SetCursor)) << "the bar's pointer is shown";
        AnimatedCursor twin;
        ASSERT_TRUE(twin.load(dataFile(pathAtRatio(dataFilePath(family.file), 2))));
        const QCursor shown = button->cursor();
        const QPixmap picture = shown.pixmap();
        EXPECT_EQ(picture.devicePixelRatio(), 2);
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(32, 32));
        // Some frame of the pointer drawn at 2, its tip in logical pixels.
        const auto frame = std::find_if(
            twin.data().frames.begin(), twin.data().frames.end(),
            [&](const AniFrame& f) { return argb(f.image) == argb(picture.toImage()); });
        ASSERT_NE(frame, twin.data().frames.end()) << "not a frame of the 2x pointer";
        // The tip stays where the 1x pointer has it, in logical pixels.
        AnimatedCursor oneX;
        ASSERT_TRUE(oneX.load(dataFile(dataFilePath(family.file))));
        const auto index = static_cast<std::size_t>(frame - twin.data().frames.begin());
        ASSERT_LT(index, oneX.data().frames.size());
        EXPECT_EQ(shown.hotSpot(), oneX.data().frames[index].hotspot);
    }
}

TEST_F(BarsAtRatio, TheSplashPictureOnScreenIsTheOneDrawnForTheScreen) {
    makeFrame(true);
    CSplashWnd* splash = CSplashWnd::current();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    EXPECT_EQ(splash->size(), QSize(400, 250)) << "its logical size stays";
    const QImage twin(dataFile(pathAtRatio(dataFilePath(datafile::kSplash), 2)));
    const QImage oneX(dataFile(dataFilePath(datafile::kSplash)));
    ASSERT_EQ(twin.size(), QSize(800, 500));
    const QImage shown = shownOnScreen(splash);
    if (wholeRatio()) {
        EXPECT_EQ(largestDifference(shown, twin), 0);
        EXPECT_GT(largestDifference(shown, oneX.scaled(twin.size())), 40);
    } else {
        // The 2x picture reduced onto 600 x 375 device pixels.
        EXPECT_EQ(shown.size(), QSize(600, 375));
    }
}

TEST_F(BarsAtRatio, TheWindowMenuDialogButtonAndAboutPicturesFitTheScreen) {
    CMainFrame& window = makeFrame();
    const QIcon icon = window.windowIcon();
    for (const datafile::Icon& file : datafile::kIcons) {
        SCOPED_TRACE(file.size);
        for (const int drawn : datafile::kDrawnRatios) {
            const QPixmap picture = icon.pixmap(QSize(file.size, file.size), drawn);
            EXPECT_EQ(picture.size(), QSize(file.size, file.size) * drawn) << drawn;
            const QImage wanted(dataFile(pathAtRatio(dataFilePath(file.file), drawn)));
            EXPECT_EQ(argb(picture.toImage()), argb(wanted)) << "the picture drawn at " << drawn;
        }
    }
    // Load Index has no theme icon: its menu item shows its button picture, at every ratio.
    const Command* loadIndex = findCommand(CmdLoadIndex);
    ASSERT_NE(loadIndex, nullptr);
    ASSERT_EQ(loadIndex->themeIcon, nullptr);
    const DataFolders folders({QStringLiteral(LUMETTA_ARTWORK_ROOT)});
    const QIcon menu = menuIcon(*loadIndex, folders);
    const QString file = buttonPictureFile(CmdLoadIndex, PictureRole::Normal);
    for (const int drawn : datafile::kDrawnRatios) {
        const QImage wanted(dataFile(pathAtRatio(file, drawn)));
        EXPECT_EQ(argb(menu.pixmap(QSize(48, 40), drawn).toImage()), argb(wanted)) << drawn;
    }
    // The dialogs' glyph buttons take the twins too.
    for (const QString& caption :
         {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("SET")}) {
        SCOPED_TRACE(caption.toStdString());
        const ButtonPictures pictures = loadDialogButtonPictures(caption, folders);
        const QString normal = dialogButtonPictureFile(caption, PictureRole::Normal);
        EXPECT_EQ(pictures.normal.devicePixelRatio(), 2);
        EXPECT_EQ(pictures.normal.deviceIndependentSize().toSize(),
                  QImage(dataFile(normal)).size());
        EXPECT_EQ(argb(pictures.normal.toImage()), argb(QImage(dataFile(pathAtRatio(normal, 2)))));
        // The button keeps its picture's logical size: 64 x 28, not the twin's pixels.
        const DialogButton button(caption, nullptr, folders);
        EXPECT_EQ(button.size(), QImage(dataFile(normal)).size());
    }
    // The About box shows the largest icon drawn at 2, reduced onto the device pixels of its 64
    // logical pixels.
    const AboutRecord about = aboutLumetta(folders);
    const QString largest = dataFilePath(std::end(datafile::kIcons)[-1].file);
    EXPECT_EQ(QFileInfo(about.iconPath).fileName(), QFileInfo(pathAtRatio(largest, 2)).fileName());
    AboutDialog box(about, &window);
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    const auto shown = std::find_if(labels.begin(), labels.end(),
                                    [](const QLabel* label) { return !label->pixmap().isNull(); });
    ASSERT_NE(shown, labels.end());
    const QPixmap aboutIcon = (*shown)->pixmap();
    EXPECT_EQ(aboutIcon.deviceIndependentSize().toSize(), QSize(64, 64));
    EXPECT_EQ(aboutIcon.size(), (QSizeF(64, 64) * ratio()).toSize());
}

} // namespace
