// The framework's recent-files list.
#include "recent_file_list.h"

#include "settings_identity.h"

#include <QSettings>

namespace {

// Keeps the recently used paths, newest first and at most size_ of them, in the settings as File1,
// File2 and so on. add() changes only the list in memory, so a save() has to follow for the change
// to last.
constexpr char kGroup[] = "Recent File List";

} // namespace

void RecentFileList::load() {
    files_.clear();
    changed_ = false;
    QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                       QString::fromLatin1(kSettingsApplication));
    settings.beginGroup(QString::fromLatin1(kGroup));
    for (int i = 1; i <= size_; ++i) {
        const QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
        // Gaps close up: with File1 and File3 set, the list holds two paths.
        if (!path.isEmpty()) {
            files_.append(path);
        }
    }
}

bool RecentFileList::save() {
    if (!changed_) {
        return true;
    }
    QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                       QString::fromLatin1(kSettingsApplication));
    settings.beginGroup(QString::fromLatin1(kGroup));
    for (int i = 1; i <= size_; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (i <= files_.size()) {
            settings.setValue(key, files_[i - 1]);
        } else {
            // Clears leftovers of a longer list: with size_ 4 and two paths, File3 and File4 go.
            settings.remove(key);
        }
    }
    settings.endGroup();
    settings.sync();
    // changed_ stays true on failure, so the next save() tries again.
    if (settings.status() != QSettings::NoError) {
        return false;
    }
    changed_ = false;
    return true;
}

void RecentFileList::add(const QString& path) {
    if (path.isEmpty() || size_ <= 0) {
        return;
    }
    // Removing first moves a known path to the front instead of listing it twice: adding C to A,
    // B, C gives C, A, B.
    files_.removeAll(path);
    files_.prepend(path);
    while (files_.size() > size_) {
        files_.removeLast();
    }
    changed_ = true;
}
