// SPDX-License-Identifier: MIT
#include "output/error_words.h"

#include <cerrno>
#include <cstring>

namespace tolvane::print {

// Each errno in the switch maps to its own phrase, and codes whose cause is the same to the user
// share one, such as EACCES with EPERM or EPIPE with ECONNRESET.
std::string errorInWords(int error) {
  switch (error) {
    case ENOSPC:
      return "ディスクの空きがありません";
    case EDQUOT:
      return "ディスクの使用量の上限を超えました";
    case EFBIG:
      return "ファイルの大きさの上限を超えました";
    case EACCES:
    case EPERM:
      return "書き込む権限がありません";
    case ENOENT:
    case ENOTDIR:
      return "保存先のフォルダがありません";
    case EROFS:
      return "読み取り専用の場所です";
    case EISDIR:
      return "フォルダです";
    case EIO:
      return "装置の入出力エラーです";
    case ENAMETOOLONG:
      return "名前が長すぎます";
    case ELOOP:
      return "シンボリックリンクが循環しているか、多すぎます";
    case ENXIO:
    case ENODEV:
      return "書き込める相手がいません（装置がないか、読み手のいない FIFO かソケットです）";
    case EPIPE:
    case ECONNRESET:
      return "読み手が途中で閉じました";
    case ETIMEDOUT:
      return "時間内に応答がありませんでした";
    case ECONNREFUSED:
      return "接続を拒まれました";
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ENETDOWN:
      return "ネットワークで相手に届きません";
    case EADDRNOTAVAIL:
      return "相手の名前を解決できません";
    case ENOMEM:
      return "メモリが足りません";
    case EMFILE:
    case ENFILE:
      return "開いているファイルが多すぎます";
    case EBUSY:
    case ETXTBSY:
      return "使用中です";
    case EEXIST:
      return "同じ名前のものがすでにあります";
    case EXDEV:
      return "別のファイルシステムをまたいで置き換えられません";
    case EINVAL:
    case EOPNOTSUPP:
      return "この場所では使えない操作です";
    case ESTALE:
      return "ネットワーク上のファイルが失われました";
    case EBADF:
      return "書き込み用に開かれていません";
    case EAGAIN:
    case EINTR:
      return "処理が中断されました";
    // Breaking out instead of returning lets the name lookup below handle every other value.
    default:
      break;
  }
  // glibc's symbolic name ("EBADMSG"), or the words that cover every other cause.
  if (const char* name = ::strerrorname_np(error); name != nullptr)
    return std::string("思いがけないエラーです（") + name + "）";
  return "思いがけないエラーです";
}

}  // namespace tolvane::print
