#pragma once

#include <string>
#include <string_view>

namespace tolvane::print {

// What the user is told about a print queue, one sentence per cause, whichever
// way the sheets go to it (UTF-8).
inline std::string printerNotFoundMessage(std::string_view queue) {
  return "プリンタ「" + std::string(queue) + "」が見つかりません。";
}
inline std::string printerNotAcceptingMessage(std::string_view queue) {
  return "プリンタ「" + std::string(queue) + "」が印刷を受け付けていません。";
}

}  // namespace tolvane::print
