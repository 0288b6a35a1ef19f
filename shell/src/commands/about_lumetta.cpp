// What the About box shows, gathered from the build and the running program.
#include "settings_commands.h"

#include "artwork_manifest.h"
#include "data_folders.h"
#include "settings_identity.h"
#include "sharp_artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QtGlobal>

#if __has_include(<jconfig.h>)
#include <jconfig.h>
#endif

namespace {

#define LUMETTA_STRINGIFY_VALUE(x) #x
#define LUMETTA_STRINGIFY(x) LUMETTA_STRINGIFY_VALUE(x)

QStringList libraries() {
    QStringList list;
    list << QStringLiteral("Qt %1 (built with %2): Widgets, SerialPort, Multimedia, PrintSupport")
                .arg(QLatin1String(qVersion()), QLatin1String(QT_VERSION_STR));
#ifdef LIBJPEG_TURBO_VERSION
    // TurboJPEG has no call that reports its version; this is the one the build compiled with.
    list << QStringLiteral("libjpeg-turbo %1")
                .arg(QLatin1String(LUMETTA_STRINGIFY(LIBJPEG_TURBO_VERSION)));
#endif
    // zelcolor is built into the program from the same sources and the same version.
    list << QStringLiteral("zelcolor %1").arg(QLatin1String(LUMETTA_VERSION));
    return list;
}

QString iconPath(const DataFolders& folders) {
    // The largest of the window icon's sizes that is installed, drawn for the screens' ratio
    // where that twin is installed too.
    QString found;
    for (const datafile::Icon& file : datafile::kIcons) {
        const SharpFile sharp = locateSharp(folders, dataFilePath(file.file));
        if (QFileInfo(sharp.path).isFile()) {
            found = sharp.path;
        }
    }
    return found;
}

} // namespace

AboutRecord aboutLumetta(const DataFolders& folders) {
    AboutRecord about;
    about.program = QStringLiteral("Lumetta");
    about.version = QLatin1String(LUMETTA_VERSION);
    about.copyright = QStringLiteral("Copyright (C) 2026 the Lumetta developers");
    about.iconPath = iconPath(folders);
    about.libraries = libraries();
    about.settingsFile = QSettings(QString::fromLatin1(kSettingsOrganisation),
                                   QString::fromLatin1(kSettingsApplication))
                             .fileName();
    about.workingFolder = QDir::currentPath();
    return about;
}
