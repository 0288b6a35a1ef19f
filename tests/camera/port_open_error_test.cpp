// The reasons a port cannot be opened and the words the user sees for them.
#include "port_open_error.h"

#include <gtest/gtest.h>

namespace {

// Several facts can be true at once, so the rows also fix which one decides. A missing path wins
// over a busy error in the second row, and a lack of permission wins over busy in the fourth. The
// sixth row has an existing device file with no device behind it, which is reported like a missing
// path.
TEST(PortOpenFailure, ClassifiesTheFacts) {
    struct Case {
        PortOpenFacts facts;
        PortOpenFailure reason;
    };
    // exists, char device, may open, device missing, busy or locked, setting refused
    const Case cases[] = {
        {{false, false, false, false, false, false}, PortOpenFailure::NoSuchDevice},
        {{false, false, false, true, true, false}, PortOpenFailure::NoSuchDevice},
        {{true, false, true, false, false, false}, PortOpenFailure::NotSerialPort},
        {{true, true, false, false, true, false}, PortOpenFailure::NoPermission},
        {{true, true, true, false, true, false}, PortOpenFailure::InUse},
        {{true, true, true, true, false, false}, PortOpenFailure::NoSuchDevice},
        {{true, true, true, false, false, true}, PortOpenFailure::BadSetting},
        {{true, true, true, false, false, false}, PortOpenFailure::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifyOpenFailure(c.facts), c.reason);
    }
}

// The texts go straight to the user, so they are compared word for word. None gives an empty
// string.
TEST(PortOpenFailure, DescribesEachReason) {
    const QString port = "COM1", path = "/dev/ttyUSB0";
    EXPECT_EQ(describeOpenFailure(PortOpenFailure::None, port, path), QString());
    EXPECT_EQ(describeOpenFailure(PortOpenFailure::NoPermission, port, path),
              "COM1 (/dev/ttyUSB0): no permission to open it; the user is not in the dialout "
              "group");
    EXPECT_EQ(describeOpenFailure(PortOpenFailure::InUse, port, path),
              "COM1 (/dev/ttyUSB0): in use by another program");
    // The optional last argument is the system's own error text, shown in brackets.
    EXPECT_EQ(describeOpenFailure(PortOpenFailure::Other, port, path, "Input/output error"),
              "COM1 (/dev/ttyUSB0): cannot be opened (Input/output error)");
    // When the port was given as a path, name and device are the same and the path is written
    // once.
    EXPECT_EQ(describeOpenFailure(PortOpenFailure::NoSuchDevice, path, path),
              "/dev/ttyUSB0: no such device");
}

} // namespace
