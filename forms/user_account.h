// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

namespace tolvane::forms {

// This process's user as the password database records it.
struct UserAccount {
  QString name;
  QString home;
};

// The entry of the effective user; nullopt when the database has none.
std::optional<UserAccount> userAccount();

}  // namespace tolvane::forms
