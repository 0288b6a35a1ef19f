// The splash screen.
#include "splash_window.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace {

CSplashWnd* g_splash = nullptr;

bool isPressAnywhere(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

} // namespace

CSplashWnd* CSplashWnd::showSplashScreen(QWidget* owner, const QPixmap& picture, int showMs) {
    if (g_splash != nullptr || picture.isNull()) {
        return nullptr;
    }
    g_splash = new CSplashWnd(owner, picture, showMs);
    g_splash->show();
    g_splash->raise();
    return g_splash;
}

CSplashWnd* CSplashWnd::current() {
    return g_splash;
}

CSplashWnd::CSplashWnd(QWidget* owner, const QPixmap& picture, int showMs)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(picture), owner_(owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(picture_.deviceIndependentSize().toSize());
    QScreen* screen = owner != nullptr && owner->screen() != nullptr
                          ? owner->screen()
                          : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        QRect box(QPoint(0, 0), size());
        box.moveCenter(screen->availableGeometry().center());
        move(box.topLeft());
    }
    // Keys and clicks anywhere in the program reach the filter before any widget or shortcut.
    qApp->installEventFilter(this);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &CSplashWnd::hideSplashScreen);
    timer_.start(showMs);
}

CSplashWnd::~CSplashWnd() {
    if (g_splash == this) {
        g_splash = nullptr;
    }
}

void CSplashWnd::hideSplashScreen() {
    if (hiding_) {
        return;
    }
    hiding_ = true;
    timer_.stop();
    qApp->removeEventFilter(this);
    // From now on another splash may be shown; this one goes with the next event loop pass.
    if (g_splash == this) {
        g_splash = nullptr;
    }
    close();
    if (owner_ != nullptr) {
        owner_->update();
    }
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    if (hiding_) {
        return QWidget::eventFilter(watched, event);
    }
    // A key that a shortcut would take is claimed here, so that it arrives as a plain key
    // press, which the hiding consumes.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (isPressAnywhere(event->type())) {
        hideSplashScreen();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}
