// The splash screen: a borderless window the size of the splash picture, owned by the main
// window and centred on the screen, that hides itself after 3750 ms, on a click into it, or
// when any key or mouse button is pressed anywhere in the program. Such a key or click is
// consumed by the hiding and does nothing else. Hiding destroys the window and updates the
// main window; only one splash window exists at a time.
#ifndef LUMETTA_SPLASH_WINDOW_H
#define LUMETTA_SPLASH_WINDOW_H

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

inline constexpr int kSplashShowMs = 3750;

class CSplashWnd : public QWidget {
    Q_OBJECT

public:
    // Shows the splash picture for `owner` unless a splash window exists already or the
    // picture is null. Returns the window shown, or null.
    static CSplashWnd* showSplashScreen(QWidget* owner, const QPixmap& picture,
                                        int showMs = kSplashShowMs);
    // The splash window that exists now, or null.
    static CSplashWnd* current();

    // Hides and destroys the window (later, from the event loop) and updates the owner.
    void hideSplashScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CSplashWnd(QWidget* owner, const QPixmap& picture, int showMs);
    ~CSplashWnd() override;

    QPixmap picture_;
    QPointer<QWidget> owner_;
    QTimer timer_;
    bool hiding_ = false;
};

#endif
