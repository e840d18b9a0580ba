// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace test_support {

// Sets an environment variable of the test's own process for the life of the object, or unsets it.
class EnvironmentChange {
 public:
  EnvironmentChange(const char* name, const std::optional<QByteArray>& value)
      : name_(name), old_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
    set(value);
  }
  ~EnvironmentChange() { set(old_); }
  EnvironmentChange(const EnvironmentChange&) = delete;
  EnvironmentChange& operator=(const EnvironmentChange&) = delete;

 private:
  void set(const std::optional<QByteArray>& value) {
    if (value) {
      qputenv(name_, *value);
    } else {
      qunsetenv(name_);
    }
  }
  const char* name_;
  std::optional<QByteArray> old_;
};

}  // namespace test_support
