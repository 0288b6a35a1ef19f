// Menu icons: the desktop theme's icon where the theme has the command's name, the button
// picture where it does not, and the bars keep their own pictures either way.
#include "button_bar.h"
#include "command_actions.h"
#include "menu_icons.h"
#include "picture_button.h"
#include "shell_test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

const QColor kThemeColour(0, 200, 0);

// A small icon theme of its own with document-open alone, made current for the test's life.
class MenuIconsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        previousTheme_ = QIcon::themeName();
        previousPaths_ = QIcon::themeSearchPaths();
        const QDir root(themes_.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("test-theme/16x16/actions")));
        QFile index(root.filePath(QStringLiteral("test-theme/index.theme")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Test\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(kThemeColour);
        ASSERT_TRUE(picture.save(root.filePath("test-theme/16x16/actions/document-open.png")));
        QIcon::setThemeSearchPaths({themes_.path()});
        QIcon::setThemeName(QStringLiteral("test-theme"));
    }
    void TearDown() override {
        QIcon::setThemeName(previousTheme_);
        QIcon::setThemeSearchPaths(previousPaths_);
        ShellTest::TearDown();
    }

    static DataFolders artwork() { return DataFolders({QStringLiteral(LUMETTA_ARTWORK_ROOT)}); }
    static QImage pictureFile(int id, PictureRole role) {
        return QImage(artwork().locate(buttonPictureFile(id, role)))
            .convertToFormat(QImage::Format_ARGB32);
    }
    static QImage shown(const QIcon& icon, QSize size, QIcon::Mode mode = QIcon::Normal) {
        return icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    QTemporaryDir themes_;
    QString previousTheme_;
    QStringList previousPaths_;
};

TEST_F(MenuIconsTest, ThemeIconWhereTheThemeHasItElseTheButtonPicture) {
    const QIcon open = menuIcon(*findCommand(CmdOpen), artwork());
    EXPECT_EQ(open.name(), QStringLiteral("document-open"));
    EXPECT_EQ(shown(open, QSize(16, 16)).pixelColor(8, 8), kThemeColour);

    // The theme has no document-save, and Load Index has no theme name: their pictures.
    for (const int id : {int(CmdSave), int(CmdLoadIndex)}) {
        const QIcon icon = menuIcon(*findCommand(id), artwork());
        const QImage normal = pictureFile(id, PictureRole::Normal);
        ASSERT_FALSE(normal.isNull()) << id;
        EXPECT_EQ(shown(icon, normal.size()), normal) << id;
        EXPECT_EQ(shown(icon, normal.size(), QIcon::Disabled),
                  pictureFile(id, PictureRole::Disabled))
            << id;
    }
    // No theme name and no button: no icon.
    EXPECT_TRUE(menuIcon(*findCommand(CmdPrintPosition), artwork()).isNull());
}

TEST_F(MenuIconsTest, MissingPicturesGiveNoIconRatherThanABrokenOne) {
    const DataFolders empty({themes_.path()});
    EXPECT_TRUE(menuIcon(*findCommand(CmdLoadIndex), empty).isNull());
    EXPECT_EQ(menuIcon(*findCommand(CmdOpen), empty).name(), QStringLiteral("document-open"));
}

TEST_F(MenuIconsTest, WindowsMenusShowThemOnlyTheBarsKeepTheirOwnPictures) {
    CMainFrame& window = makeFrame();
    // A menu's icons are looked up when it first opens: before that its items have none.
    EXPECT_TRUE(window.commandAction(CmdOpen)->icon().isNull());
    for (QMenu* menu : window.menus()) {
        emit menu->aboutToShow();
    }
    EXPECT_EQ(window.commandAction(CmdOpen)->icon().name(), QStringLiteral("document-open"));
    EXPECT_FALSE(window.commandAction(CmdLoadIndex)->icon().isNull());
    // The submenus stand for a command: Zoom In shows Zoom In's picture.
    bool zoomInFound = false;
    for (QMenu* menu : window.menus()) {
        if (menu->title() == QStringLiteral("Zoom In")) {
            zoomInFound = true;
            const QImage normal = pictureFile(CmdZoomIn, PictureRole::Normal);
            EXPECT_EQ(shown(menu->menuAction()->icon(), normal.size()), normal);
        } else if (menu->title() == QStringLiteral("&File")) {
            EXPECT_TRUE(menu->menuAction()->icon().isNull());
        }
    }
    EXPECT_TRUE(zoomInFound);
    // The SYS bar's Open button draws its own picture, not the theme's.
    PictureButton* button = window.topBar(0)->button(CmdOpen);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->pictures().normal.toImage().convertToFormat(QImage::Format_ARGB32),
              pictureFile(CmdOpen, PictureRole::Normal));
}

} // namespace
