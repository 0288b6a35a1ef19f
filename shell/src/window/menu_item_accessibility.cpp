// The accessible menu items of the commands.
#include "menu_item_accessibility.h"

#include "command_table.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QStyle>

namespace {

// Gives an action that stands for a command and sits in a menu its own accessible menu item.
// installMenuItemAccessibility() registers a factory with Qt; the factory takes the command id
// from the action's data, looks it up in the command table and makes a CommandMenuItem only if
// command and menu are both found. The item takes its name and description from the command, but
// asks the live action and menu for state and position at each call, so nothing goes stale.
const Command* commandOf(const QAction* action) {
    bool ok = false;
    const int id = action->data().toInt(&ok);
    return ok ? findCommand(id) : nullptr;
}

// An action can be attached to several widgets, a tool bar as well as a menu; the first QMenu
// found counts, so an action in two menus is placed in one of them only.
QMenu* menuOf(const QAction* action) {
    for (QObject* object : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object); menu != nullptr) {
            return menu;
        }
    }
    return nullptr;
}

class CommandMenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The command is held by reference and must outlive the item.
    CommandMenuItem(QAction* action, const Command& command) : action_(action), command_(command) {}

    bool isValid() const override { return !action_.isNull() && owner() != nullptr; }
    QObject* object() const override { return action_; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return menuItemAccessibleName(command_);
        case QAccessible::Description:
            return QString::fromLatin1(command_.prompt).trimmed();
        case QAccessible::Accelerator:
            return action_.isNull() ? QString() : action_->shortcut().toString();
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        QMenu* menu = owner();
        if (menu == nullptr) {
            return QRect();
        }
        // actionGeometry() is relative to the menu, while accessibility wants screen coordinates:
        // an entry at (0, 24) in a menu whose corner is at (100, 200) is reported at (100, 224).
        return menu->actionGeometry(action_).translated(menu->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        QMenu* menu = owner();
        if (menu == nullptr || action_.isNull()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !menu->isVisible() || !action_->isVisible();
        state.focused = menu->activeAction() == action_;
        state.disabled = !action_->isEnabled();
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        state.hotTracked = menu->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast comes before the conversion to void*, because the action interface is a second
        // base class and its address differs from that of the object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && !action_.isNull() && action_->isEnabled()) {
            action_->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QMenu* owner() const { return action_.isNull() ? nullptr : menuOf(action_); }

    // Becomes null by itself when the action is deleted, which an item still held by Qt can
    // outlive; hence the null checks before its use.
    QPointer<QAction> action_;
    const Command& command_;
};

QAccessibleInterface* commandMenuItems(const QString& className, QObject* object) {
    if (className != QStringLiteral("QAction")) {
        return nullptr;
    }
    auto* action = qobject_cast<QAction*>(object);
    const Command* command = action != nullptr ? commandOf(action) : nullptr;
    // Null passes the object on to the other factories.
    if (command == nullptr || command->menu.menu == nullptr || menuOf(action) == nullptr) {
        return nullptr;
    }
    return new CommandMenuItem(action, *command);
}

} // namespace

// Reduces a caption to what is read out: the part before the tab, without mnemonic marks and with
// runs of spaces made one. "Save && E&xit\tCtrl+Q" becomes "Save & Exit"; a caption with nothing
// left gives the command's name.
QString menuItemAccessibleName(const Command& command) {
    const QString shown = QString::fromLatin1(command.caption).section(QLatin1Char('\t'), 0, 0);
    // "&" marks the mnemonic letter; "&&" stands for "&".
    QString caption;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == QLatin1Char('&')) {
            if (i + 1 < shown.size() && shown[i + 1] == QLatin1Char('&')) {
                caption += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        caption += shown[i];
    }
    caption = caption.simplified();
    return caption.isEmpty() ? QString::fromLatin1(command.name) : caption;
}

void installMenuItemAccessibility() {
    // The static's initialiser runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(commandMenuItems);
        return true;
    }();
    (void)installed;
}
