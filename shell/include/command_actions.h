// One QAction per command id of the command table, shared by the menu item, the keys and the
// bar button of that command, and the menu bar built from the same table: the top-level menus
// in order, every item with its exact caption (the key text after "\t" is only text), the
// submenus, and the separators.
#ifndef LUMETTA_COMMAND_ACTIONS_H
#define LUMETTA_COMMAND_ACTIONS_H

#include <QHash>
#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class CommandActions : public QObject {
    Q_OBJECT

public:
    // Makes the actions as children of window and adds every one to it, so that each command's
    // keys work wherever the focus is inside the window, menu or no menu. Each action carries
    // its command id as data(), its caption (or, for a command without a menu item, its name)
    // as text, its prompt as status tip, its tip as tool tip and its keys as shortcuts. All
    // start disabled: the window's command-state pass enables them.
    explicit CommandActions(QWidget* window);

    // The action of command id; null for an id outside the table.
    QAction* action(int id) const;
    // Every action, in the order of the table.
    const QList<QAction*>& actions() const { return ordered_; }

    // Fills menuBar with the menus of the table. Returns the menus made, submenus included;
    // the caller refreshes the command states when one opens.
    QList<QMenu*> buildMenus(QMenuBar* menuBar) const;

signals:
    // An action was triggered (menu, key or button): the window runs the command.
    void commandTriggered(int id);

private:
    QHash<int, QAction*> byId_;
    QList<QAction*> ordered_;
};

#endif
