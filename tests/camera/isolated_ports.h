// A test fixture that points the program's settings at an empty folder for the test's life
// and clears the port variables, so the machine's own configuration plays no part.
#ifndef LUMETTA_TESTS_ISOLATED_PORTS_H
#define LUMETTA_TESTS_ISOLATED_PORTS_H

#include "settings_identity.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class IsolatedPorts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        for (int i = 1; i <= 4; ++i) {
            qunsetenv(("LUMETTA_COM" + QByteArray::number(i)).constData());
        }
    }
    void TearDown() override {
        for (int i = 1; i <= 4; ++i) {
            qunsetenv(("LUMETTA_COM" + QByteArray::number(i)).constData());
        }
    }
    void setPortSetting(int port, const QString& path) {
        QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                           QString::fromLatin1(kSettingsApplication));
        settings.setValue(QStringLiteral("Ports/COM%1").arg(port), path);
        settings.sync();
    }

    QTemporaryDir settingsDir;
};

#endif
