// Which device each port name stands for: defaults, the setting and the environment.
#include "port_map.h"

#include "isolated_ports.h"

#include <gtest/gtest.h>

namespace {

// These values hold only with no stored setting and no variable for the port, which the fixture
// provides.
TEST_F(IsolatedPorts, DefaultsPutTheUsbAdaptersFirst) {
    EXPECT_EQ(portDevicePath("COM1"), "/dev/ttyUSB0");
    EXPECT_EQ(portDevicePath("COM2"), "/dev/ttyUSB1");
    EXPECT_EQ(portDevicePath("COM3"), "/dev/ttyS0");
    EXPECT_EQ(portDevicePath("COM4"), "/dev/ttyS1");
}

// Names match exactly, including case, and "ttyUSB0" without its folder counts as neither a name
// nor a path. A full path is returned unchanged, and portNumber gives 0 for a name outside COM1 to
// COM4.
TEST_F(IsolatedPorts, OnlyTheFourPortNamesAndPathsMap) {
    for (const char* name : {"COM0", "COM5", "com1", "COM", "", "ttyUSB0"}) {
        EXPECT_TRUE(portDevicePath(name).isEmpty()) << name;
    }
    EXPECT_EQ(portDevicePath("/dev/ttyACM0"), "/dev/ttyACM0");
    EXPECT_EQ(portNumber("COM3"), 3);
    EXPECT_EQ(portNumber("COM9"), 0);
}

// The environment wins while the setting is still stored. An override applies to its own port
// only, so COM1 keeps its default.
TEST_F(IsolatedPorts, SettingThenEnvironmentOverrideTheDefault) {
    setPortSetting(2, "/dev/ttyACM7");
    EXPECT_EQ(portDevicePath("COM2"), "/dev/ttyACM7");
    EXPECT_EQ(portDevicePath("COM1"), "/dev/ttyUSB0");
    qputenv("LUMETTA_COM2", "/dev/ttyACM9");
    EXPECT_EQ(portDevicePath("COM2"), "/dev/ttyACM9");
}

TEST_F(IsolatedPorts, SourceSaysWhereEachDeviceComesFrom) {
    EXPECT_EQ(portDeviceSource(1), PortDeviceSource::Default);
    ASSERT_TRUE(setPortDeviceSetting(1, "/dev/ttyACM3"));
    EXPECT_EQ(portDeviceSource(1), PortDeviceSource::Setting);
    EXPECT_EQ(portDevicePath("COM1"), "/dev/ttyACM3");
    qputenv("LUMETTA_COM1", "/dev/pts/4");
    EXPECT_EQ(portDeviceSource(1), PortDeviceSource::Environment);
    EXPECT_EQ(portDevicePath("COM1"), "/dev/pts/4");
    // The variable has to go first, since it would hide the effect of removing the setting.
    qunsetenv("LUMETTA_COM1");
    // An empty device removes the setting: the default applies again.
    ASSERT_TRUE(setPortDeviceSetting(1, QString()));
    EXPECT_EQ(portDeviceSource(1), PortDeviceSource::Default);
    EXPECT_EQ(portDevicePath("COM1"), "/dev/ttyUSB0");
    // Ports are numbered 1 to 4; the numbers just outside that range are refused.
    EXPECT_FALSE(setPortDeviceSetting(0, "/dev/ttyS0"));
    EXPECT_FALSE(setPortDeviceSetting(5, "/dev/ttyS0"));
}

} // namespace
