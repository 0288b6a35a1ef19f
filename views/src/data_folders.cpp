#include "data_folders.h"

#include <QDir>
#include <QFileInfo>

DataFolders DataFolders::standard() {
    return DataFolders({QDir::currentPath(), QStringLiteral(LUMETTA_DATA_DIR)});
}

QString DataFolders::locate(const QString& relativePath) const {
    for (const QString& root : roots_) {
        const QString path = QDir(root).filePath(relativePath);
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return roots_.isEmpty() ? relativePath : QDir(roots_.first()).filePath(relativePath);
}
