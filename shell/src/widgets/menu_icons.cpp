// Menu icons from the desktop's theme, with the button pictures as the fallback.
#include "menu_icons.h"

#include "picture_button.h"
#include "sharp_artwork.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {

// Adds the picture relativePath at every ratio it is drawn at that the folders hold; false when
// they lack even the 1x picture.
bool addSharpFiles(QIcon& icon, const DataFolders& folders, const QString& relativePath,
                   QIcon::Mode mode) {
    if (!QFileInfo(folders.locate(relativePath)).isFile()) {
        return false;
    }
    for (const int ratio : datafile::kDrawnRatios) {
        const QString path = folders.locate(pathAtRatio(relativePath, ratio));
        if (QFileInfo(path).isFile()) {
            // Qt reads the ratio of a twin from its "@<n>x" name.
            icon.addFile(path, QSize(), mode);
        }
    }
    return true;
}

QIcon buttonPictureIcon(const Command& command, const DataFolders& folders) {
    QIcon icon;
    if (command.picture == nullptr ||
        !addSharpFiles(icon, folders, buttonPictureFile(command.picture, PictureRole::Normal),
                       QIcon::Normal)) {
        return icon;
    }
    addSharpFiles(icon, folders, buttonPictureFile(command.picture, PictureRole::Disabled),
                  QIcon::Disabled);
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
                for (QAction* action : menu->actions()) {
                    if (QMenu* submenu = action->menu()) {
                        const QByteArray title = submenu->title().toLatin1();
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
