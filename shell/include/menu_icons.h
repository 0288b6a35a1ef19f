// The icons of the menu items: a command's icon from the desktop's icon theme (the command
// table's themeIcon, a freedesktop name such as "document-open") where the theme has it, else
// the command's own button picture (its normal picture, and its disabled one for the disabled
// item). A submenu shows the icon of the command it stands for. The bars are not touched: their
// buttons always draw the program's own pictures.
#ifndef LUMETTA_MENU_ICONS_H
#define LUMETTA_MENU_ICONS_H

#include "command_table.h"
#include "data_folders.h"

#include <QIcon>
#include <QList>

class QMenu;

// The icon of command's menu item; a null icon when the theme lacks its name and it has no
// button picture.
QIcon menuIcon(const Command& command, const DataFolders& folders);

// Gives the items of each of menus their icons the first time that menu opens (its commands'
// actions and the submenus it holds), so that no icon is looked up or read before a menu shows
// it.
void applyMenuIconsWhenShown(const QList<QMenu*>& menus, const DataFolders& folders);

#endif
