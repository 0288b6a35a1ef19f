// Test support shared by the layers' tests: an environment variable set for a test's scope.
#ifndef LUMETTA_TESTS_SCOPED_ENV_H
#define LUMETTA_TESTS_SCOPED_ENV_H

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace test_support {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) {
            old_ = qgetenv(name);
        }
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (old_) {
            qputenv(name_, *old_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> old_;
};

} // namespace test_support

#endif
