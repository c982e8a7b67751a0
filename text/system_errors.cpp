#include "text/system_errors.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "text/messages.h"

namespace hollowtype {
namespace {

// The errors that files, folders and the programs' pipes meet, each with its
// text (the English ones are the C library's).
constexpr std::pair<int, const char*> kTexts[] = {
    {EPERM, TrMark("操作が許可されていません")},
    {ENOENT, TrMark("ファイルまたはフォルダーがありません")},
    {EINTR, TrMark("シグナルで中断されました")},
    {EIO, TrMark("入出力エラーです")},
    {ENXIO, TrMark("そのデバイスまたはアドレスはありません")},
    {EBADF, TrMark("ファイル記述子が正しくありません")},
    {EAGAIN, TrMark("今は使えません。もう一度試してください")},
    {ENOMEM, TrMark("メモリが足りません")},
    {EACCES, TrMark("アクセスが許可されていません")},
    {EBUSY, TrMark("デバイスまたはリソースが使用中です")},
    {EEXIST, TrMark("ファイルが既にあります")},
    {EXDEV, TrMark("別のファイルシステムへのリンクはできません")},
    {ENODEV, TrMark("そのデバイスはありません")},
    {ENOTDIR, TrMark("フォルダーではありません")},
    {EISDIR, TrMark("フォルダーです")},
    {EINVAL, TrMark("引数が正しくありません")},
    {ENFILE, TrMark("システムで開いているファイルが多すぎます")},
    {EMFILE, TrMark("開いているファイルが多すぎます")},
    {ETXTBSY, TrMark("実行中のプログラムのファイルです")},
    {EFBIG, TrMark("ファイルが大きすぎます")},
    {ENOSPC, TrMark("ディスクに空きがありません")},
    {ESPIPE, TrMark("シークできません")},
    {EROFS, TrMark("読み取り専用のファイルシステムです")},
    {EMLINK, TrMark("リンクが多すぎます")},
    {EPIPE, TrMark("パイプの読み手がいません")},
    {ENAMETOOLONG, TrMark("ファイル名が長すぎます")},
    {ENOTEMPTY, TrMark("フォルダーが空ではありません")},
    {ELOOP, TrMark("シンボリックリンクの段数が多すぎます")},
    {EOPNOTSUPP, TrMark("この操作には対応していません")},
    {ESTALE, TrMark("ネットワーク上のファイルの参照が古くなっています")},
    {EDQUOT, TrMark("ディスク使用量の上限を超えています")},
};

}  // namespace

std::string SystemErrorText(int error) {
  for (const auto& [number, text] : kTexts) {
    if (number == error) return Tr(text);
  }
  return Format(Tr("{1} (エラー番号 {2})"), {std::strerror(error), std::to_string(error)});
}

}  // namespace hollowtype
