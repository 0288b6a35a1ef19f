// The framework's list of recently used files: 4 entries, newest first, kept in the program's
// settings (settings_identity.h), group "Recent File List", keys File1 to File4. Loaded at start;
// written back at the end only when it changed.
#ifndef LUMETTA_RECENT_FILE_LIST_H
#define LUMETTA_RECENT_FILE_LIST_H

#include <QString>
#include <QStringList>

inline constexpr int kRecentFileCount = 4;

class RecentFileList {
public:
    explicit RecentFileList(int size = kRecentFileCount) : size_(size) {}

    // Reads the list from the settings; empty keys are skipped, at most size() entries kept.
    void load();
    // Writes the list back when it changed since load(); true when nothing had to be written
    // or the settings took it.
    bool save();

    // Puts path first, dropping an older entry of the same path and the oldest beyond size().
    void add(const QString& path);
    const QStringList& files() const { return files_; }
    int size() const { return size_; }
    bool changed() const { return changed_; }

private:
    int size_;
    QStringList files_;
    bool changed_ = false;
};

#endif
