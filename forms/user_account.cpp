// SPDX-License-Identifier: MIT
#include "user_account.h"

#include <pwd.h>
#include <unistd.h>

#include <QFile>
#include <vector>

namespace tolvane::forms {

namespace {

// The buffer size used when sysconf reports no limit for password entries.
constexpr long kPasswdBufferFallback = 16384;

}  // namespace

std::optional<UserAccount> userAccount() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  if (size <= 0) size = kPasswdBufferFallback;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  passwd entry{};
  passwd* found = nullptr;
  // A nonzero result is an error, such as a buffer too small for the entry; a null found means no
  // entry for this user.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return std::nullopt;
  return UserAccount{QFile::decodeName(found->pw_name), QFile::decodeName(found->pw_dir)};
}

}  // namespace tolvane::forms
