// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tolvane::print {

// Why a file, device or connection failed, as a Japanese phrase for the middle
// of a sentence ("ディスクの空きがありません"): the errno values a file or a
// print queue can raise, each in words. An errno without a phrase of its own
// is shown by its symbolic name (e.g. "EBADMSG"), never as a bare number.
std::string errorInWords(int error);

}  // namespace tolvane::print
