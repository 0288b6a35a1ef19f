// What a screen reader says for a menu item of a command: the caption it shows, without the key
// text after the tab and with single spaces ("Ping Port"; the keys are its accelerator), and the
// command's status prompt as its description. Qt's own menu items say the caption with the key
// text and have no description; installing the factory replaces them for every action that
// carries a command id and sits in a menu. The menus keep their own interfaces.
#ifndef LUMETTA_MENU_ITEM_ACCESSIBILITY_H
#define LUMETTA_MENU_ITEM_ACCESSIBILITY_H

#include <QString>

struct Command;

// The spoken name of the command's menu item.
QString menuItemAccessibleName(const Command& command);

// Installs the factory once per program; later calls do nothing.
void installMenuItemAccessibility();

#endif
