// Menu icons from the desktop's theme, with the button pictures as the fallback.
#include "menu_icons.h"

#include "picture_button.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {

// Chooses an icon for each menu command, taking the desktop theme's icon first and the program's
// own button picture when the theme has none. The work waits until a menu is first opened, so
// menus that are never opened cost no file or theme lookups. A command with neither source gets an
// empty icon.
QIcon buttonPictureIcon(const Command& command, const DataFolders& folders) {
    QIcon icon;
    if (command.picture == nullptr) {
        return icon;
    }
    const QString normal = folders.locate(buttonPictureFile(command.picture, PictureRole::Normal));
    if (!QFileInfo(normal).isFile()) {
        return icon;
    }
    icon.addFile(normal, QSize(), QIcon::Normal);
    // Without a file for the disabled state, Qt makes a greyed icon from the normal one.
    const QString disabled =
        folders.locate(buttonPictureFile(command.picture, PictureRole::Disabled));
    if (QFileInfo(disabled).isFile()) {
        icon.addFile(disabled, QSize(), QIcon::Disabled);
    }
    return icon;
}

} // namespace

QIcon menuIcon(const Command& command, const DataFolders& folders) {
    if (command.themeIcon != nullptr) {
        const QString name = QString::fromLatin1(command.themeIcon);
        if (QIcon::hasThemeIcon(name)) {
            return QIcon::fromTheme(name);
        }
    }
    return buttonPictureIcon(command, folders);
}

void applyMenuIconsWhenShown(const QList<QMenu*>& menus, const DataFolders& folders) {
    for (QMenu* menu : menus) {
        QObject::connect(
            menu, &QMenu::aboutToShow, menu,
            [menu, folders] {
                // Runs once per menu, on its first showing, so actions added later get no icon
                // from here. The folders are captured by value, as the caller's object may be gone
                // by then.
                for (QAction* action : menu->actions()) {
                    if (QMenu* submenu = action->menu()) {
                        const QByteArray title = submenu->title().toLatin1();
                        // Submenus are looked up by their title and other actions by the number in
                        // their data; where the lookup finds nothing, the action keeps the icon it
                        // had.
                        if (const Command* command = submenuIconCommand(title.constData())) {
                            action->setIcon(menuIcon(*command, folders));
                        }
                    } else if (const Command* command = findCommand(action->data().toInt())) {
                        action->setIcon(menuIcon(*command, folders));
                    }
                }
            },
            Qt::SingleShotConnection);
    }
}
