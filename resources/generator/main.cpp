// lumetta-artwork: draws the program's artwork into a data folder.
//
//     lumetta-artwork <output folder>
//     lumetta-artwork --desktop-icons <icon name> <output folder> <size>...
//
// Writes every file of the artwork manifest (artwork_manifest.txt), under the names it gives:
// the button pictures, the cell frames, the backgrounds, the animated pointers, the hover sound,
// the busy clip, the splash picture and the icon. Everything is drawn from fixed shapes and
// numbers, so every run writes the same bytes. With --desktop-icons it writes the application
// icon for the desktop's icon theme instead (a hicolor tree). Exits with 1 and a message on
// standard error when a file cannot be written.
#include "artwork.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() >= 4 && arguments.at(1) == QLatin1String("--desktop-icons")) {
        QList<int> sizes;
        for (qsizetype i = 4; i < arguments.size(); ++i) {
            bool number = false;
            const int size = arguments.at(i).toInt(&number);
            if (!number || size < 1 || size > 1024) {
                err << "lumetta-artwork: not an icon size: " << arguments.at(i) << '\n';
                return 2;
            }
            sizes.append(size);
        }
        ArtworkWriter icons(arguments.at(3));
        const bool written = writeDesktopIcons(icons, arguments.at(2), sizes);
        for (const QString& error : icons.errors()) {
            err << "lumetta-artwork: " << error << '\n';
        }
        return written ? 0 : 1;
    }
    if (arguments.size() != 2) {
        err << "usage: lumetta-artwork <output folder>\n"
               "       lumetta-artwork --desktop-icons <icon name> <output folder> <size>...\n";
        return 2;
    }
    ArtworkWriter writer(arguments.at(1));
    bool ok = writeButtonPictures(writer);
    ok = writeCellFrames(writer) && ok;
    ok = writeBackgrounds(writer) && ok;
    ok = writeAnimatedCursors(writer) && ok;
    ok = writeAnimationClip(writer) && ok;
    ok = writeWopSound(writer) && ok;
    ok = writeSplashAndIcon(writer) && ok;
    for (const QString& error : writer.errors()) {
        err << "lumetta-artwork: " << error << '\n';
    }
    return ok ? 0 : 1;
}
