// The actions and menus built from the command table.
#include "command_actions.h"

#include "command_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

// Turns each row of the command table into one action, which the menus and the window's shortcuts
// share. Triggering an action emits commandTriggered with the row's id, so whoever listens needs
// no knowledge of the actions themselves. The constructor must have filled the id lookup before
// buildMenus() runs, because the menus take their actions from it.
CommandActions::CommandActions(QWidget* window) : QObject(window) {
    for (const Command& command : commandTable()) {
        const QString caption = QString::fromLatin1(command.caption);
        auto* action =
            new QAction(caption.isEmpty() ? QString::fromLatin1(command.name) : caption, window);
        action->setData(static_cast<int>(command.id));
        action->setStatusTip(QString::fromLatin1(command.prompt));
        action->setToolTip(QString::fromLatin1(command.tip));
        action->setShortcuts(commandKeys(command));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setMenuRole(QAction::NoRole);
        // Starts disabled, so neither a key nor a menu item can trigger it until its state is set.
        action->setEnabled(false);
        // Lets the shortcut work for a command that stands in no menu.
        window->addAction(action);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
        byId_.insert(id, action);
        ordered_.append(action);
    }
}

QAction* CommandActions::action(int id) const {
    return byId_.value(id, nullptr);
}

// Returns the top-level menus in title order, then the submenus in the order their first items
// appear. A row that names no menu, or one not among the titles, is skipped.
QList<QMenu*> CommandActions::buildMenus(QMenuBar* menuBar) const {
    QList<QMenu*> made;
    QHash<QString, QMenu*> menus;
    for (const char* title : menuTitles()) {
        QMenu* menu = menuBar->addMenu(QString::fromLatin1(title));
        menus.insert(QString::fromLatin1(title), menu);
        made.append(menu);
    }
    // The table lists the items in menu order; a submenu goes where its first item appears.
    QHash<QString, QMenu*> submenus;
    for (const Command& command : commandTable()) {
        if (command.menu.menu == nullptr) {
            continue;
        }
        QMenu* menu = menus.value(QString::fromLatin1(command.menu.menu), nullptr);
        if (menu == nullptr) {
            continue;
        }
        if (command.menu.submenu != nullptr) {
            // The key includes the parent menu, so submenus with the same title under two menus
            // stay separate.
            const QString key = QString::fromLatin1(command.menu.menu) + QLatin1Char('/') +
                                QString::fromLatin1(command.menu.submenu);
            QMenu* submenu = submenus.value(key, nullptr);
            if (submenu == nullptr) {
                submenu = menu->addMenu(QString::fromLatin1(command.menu.submenu));
                submenus.insert(key, submenu);
                made.append(submenu);
            }
            menu = submenu;
        }
        menu->addAction(action(command.id));
        // The separator lands in the submenu when the item went there.
        if (command.menu.separatorAfter) {
            menu->addSeparator();
        }
    }
    return made;
}
