// The user's manual against the program: every menu caption, bar command and key of the command
// table is named in the manual's text (outside the section about commands still to come), every
// picture it shows is a PNG of a window's size, every dialog has its picture, and every link
// and anchor it has resolves inside the manual folder, with nothing fetched from the network.
#include "command_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString kManualDir = QStringLiteral(LUMETTA_MANUAL_DIR);

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

QStringList manualPages() {
    QStringList pages;
    for (const QString& name :
         QDir(kManualDir).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        pages << QDir(kManualDir).filePath(name);
    }
    return pages;
}

// Runs of white space as one space, as a browser shows them.
QString collapsed(const QString& text) {
    return text.simplified();
}

// What a reader sees of the pages: no comments, no section still to come, no tags, the
// entities the manual uses decoded, white space collapsed.
QString shownText() {
    QString all;
    for (const QString& page : manualPages()) {
        all += readFile(page) + QLatin1Char(' ');
    }
    all.remove(QRegularExpression(QStringLiteral("<!--.*?-->"),
                                  QRegularExpression::DotMatchesEverythingOption));
    all.remove(QRegularExpression(QStringLiteral("<section class=\"pending\".*?</section>"),
                                  QRegularExpression::DotMatchesEverythingOption));
    all.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    all.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    all.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    all.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    all.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return collapsed(all);
}

// A menu caption as the menu shows it: without the "&" of its mnemonic and the key text after
// the tab.
QString shownCaption(const char* caption) {
    QString text = QString::fromLatin1(caption);
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    return collapsed(text);
}

// The value of every attribute `name` (src, href) in the page's tags.
QStringList attributeValues(const QString& page, const QString& name) {
    QStringList values;
    const QRegularExpression pattern(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(name));
    for (const QRegularExpressionMatch& match : pattern.globalMatch(page)) {
        values << match.captured(1);
    }
    return values;
}

QSet<QString> anchorsOf(const QString& page) {
    QSet<QString> anchors;
    for (const QString& id : attributeValues(page, QStringLiteral("id"))) {
        anchors.insert(id);
    }
    return anchors;
}

TEST(Manual, HasAnIndexPageAndItsStyleSheet) {
    EXPECT_TRUE(QFileInfo(QDir(kManualDir).filePath(QStringLiteral("index.html"))).isFile());
    EXPECT_TRUE(QFileInfo(QDir(kManualDir).filePath(QStringLiteral("manual.css"))).isFile());
    ASSERT_FALSE(shownText().isEmpty());
}

TEST(Manual, NamesEveryMenuCaptionBarCommandAndKey) {
    const QString text = shownText();
    for (const char* title : menuTitles()) {
        EXPECT_TRUE(text.contains(shownCaption(title))) << "menu " << title;
    }
    for (const Command& command : commandTable()) {
        if (command.menu.submenu != nullptr) {
            EXPECT_TRUE(text.contains(shownCaption(command.menu.submenu)))
                << "submenu " << command.menu.submenu;
        }
        if (command.caption != nullptr && command.caption[0] != '\0') {
            EXPECT_TRUE(text.contains(shownCaption(command.caption)))
                << "menu item " << command.caption;
        }
        if (command.bar.bar != ButtonBar::None) {
            EXPECT_TRUE(text.contains(collapsed(QString::fromLatin1(command.name))))
                << "bar command " << command.name;
        }
        for (const QKeySequence& key : commandKeys(command)) {
            const QString keyText = key.toString(QKeySequence::PortableText);
            // Whole keys only: "F1" inside "F12" or "Ctrl+F6" does not count.
            const QRegularExpression whole(QStringLiteral("(^|[\\s,(])%1($|[\\s,.)])")
                                               .arg(QRegularExpression::escape(keyText)));
            EXPECT_TRUE(text.contains(whole))
                << "key " << keyText.toStdString() << " of " << command.name;
        }
    }
}

TEST(Manual, EveryPictureIsAPngOfAWindowsSize) {
    int pictures = 0;
    for (const QString& pagePath : manualPages()) {
        const QString page = readFile(pagePath);
        for (const QString& source : attributeValues(page, QStringLiteral("src"))) {
            ++pictures;
            const QString path = QDir(kManualDir).filePath(source);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << source.toStdString();
            EXPECT_EQ(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8)) << source.toStdString();
            const QImage image(path, "PNG");
            ASSERT_FALSE(image.isNull()) << source.toStdString();
            // The main window is 680 x 560 on the 1024 x 768 screen the script uses; a dialog
            // may stand out of it a little.
            EXPECT_GE(image.width(), 400) << source.toStdString();
            EXPECT_LE(image.width(), 1024) << source.toStdString();
            EXPECT_GE(image.height(), 300) << source.toStdString();
            EXPECT_LE(image.height(), 768) << source.toStdString();
        }
    }
    // The index view, the photo view and the dialogs are shown.
    EXPECT_GE(pictures, 3);
}

// The pictures folder holds what the pages show, and they show every dialog of the program:
// Options, Preference, Brightness & Gamma, Resize, Save All, Print Position, the transfer
// window, Bulb Mode, Delete All's warning, the question before photos are lost and About.
TEST(Manual, ShowsAPictureOfEveryDialogAndKeepsNoPictureItDoesNotShow) {
    QSet<QString> shown;
    for (const QString& pagePath : manualPages()) {
        for (const QString& source : attributeValues(readFile(pagePath), QStringLiteral("src"))) {
            shown.insert(source);
        }
    }
    for (const char* dialog :
         {"options", "preference", "bright", "resize", "save-all", "print-position", "transfer",
          "bulb-mode", "erase-all", "unsaved-photos", "about"}) {
        EXPECT_TRUE(shown.contains(QStringLiteral("images/%1.png").arg(QLatin1String(dialog))))
            << "no picture of " << dialog;
    }
    const QDir images(QDir(kManualDir).filePath(QStringLiteral("images")));
    for (const QString& name : images.entryList(QDir::Files)) {
        EXPECT_TRUE(shown.contains(QStringLiteral("images/") + name))
            << name.toStdString() << " is shown on no page";
    }
}

TEST(Manual, EveryLinkResolvesInsideTheManualAndNothingComesFromTheNetwork) {
    for (const QString& pagePath : manualPages()) {
        const QString page = readFile(pagePath);
        const QString pageName = QFileInfo(pagePath).fileName();
        EXPECT_FALSE(page.contains(QStringLiteral("<script"), Qt::CaseInsensitive))
            << pageName.toStdString();
        QStringList links = attributeValues(page, QStringLiteral("href"));
        links << attributeValues(page, QStringLiteral("src"));
        ASSERT_FALSE(links.isEmpty()) << pageName.toStdString();
        for (const QString& link : links) {
            const QUrl url(link);
            EXPECT_TRUE(url.isRelative()) << pageName.toStdString() << ": " << link.toStdString();
            const QString target = url.path().isEmpty() ? pageName : url.path();
            const QString targetPath = QDir(kManualDir).filePath(target);
            ASSERT_TRUE(QFileInfo(targetPath).isFile())
                << pageName.toStdString() << ": " << link.toStdString();
            EXPECT_TRUE(
                QFileInfo(targetPath)
                    .canonicalFilePath()
                    .startsWith(QFileInfo(kManualDir).canonicalFilePath() + QLatin1Char('/')))
                << link.toStdString();
            if (url.hasFragment()) {
                EXPECT_TRUE(anchorsOf(readFile(targetPath)).contains(url.fragment()))
                    << pageName.toStdString() << ": " << link.toStdString();
            }
        }
    }
}

} // namespace
