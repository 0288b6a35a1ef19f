// Menu icons from the desktop's theme, with the button pictures as the fallback.
#include "menu_icons.h"

#include "command_actions.h"
#include "picture_button.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {

// A null icon comes back when the command has no picture or its normal picture is not a file. The
// disabled picture is optional: without it Qt derives the greyed look from the normal one.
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
        // Asked first because fromTheme gives a null icon for a name the theme lacks, and the
        // button picture would then never get its turn.
        if (QIcon::hasThemeIcon(name)) {
            return QIcon::fromTheme(name);
        }
    }
    return buttonPictureIcon(command, folders);
}

void applyMenuIcons(const CommandActions& actions, const QList<QMenu*>& menus,
                    const DataFolders& folders) {
    for (const Command& command : commandTable()) {
        if (QAction* action = actions.action(command.id)) {
            action->setIcon(menuIcon(command, folders));
        }
    }
    for (QMenu* menu : menus) {
        // Held in a variable because constData points into the array, which must outlive the
        // lookup.
        const QByteArray title = menu->title().toLatin1();
        if (const Command* command = submenuIconCommand(title.constData())) {
            // A submenu's icon belongs to the menu's own action, the entry its parent menu shows.
            menu->menuAction()->setIcon(menuIcon(*command, folders));
        }
    }
}
