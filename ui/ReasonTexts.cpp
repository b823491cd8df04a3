// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReasonTexts.h"

#include "Languages.h"
#include "OutputTarget.h"
#include "Translation.h"
#include "WriteErrors.h"

#include <QRegularExpression>
#include <QStringList>

#include <cerrno>

namespace {

// The errors a save can meet, with the texts that Japanese systems give
// for them.
struct SystemText {
    int error;
    const char16_t* japanese;
};

const SystemText SystemTexts[] = {
    {ENOENT, u"そのようなファイルやディレクトリはありません"},
    {EACCES, u"許可がありません"},
    {EPERM, u"操作は許可されていません"},
    {EROFS, u"読み込み専用のファイルシステムです"},
    {ENOSPC, u"デバイスに空き領域がありません"},
    {EDQUOT, u"ディスク使用量の制限を超えました"},
    {ENOTDIR, u"ディレクトリではありません"},
    {EISDIR, u"ディレクトリです"},
    {ENAMETOOLONG, u"ファイル名が長すぎます"},
    {ELOOP, u"シンボリックリンクの階層が多すぎます"},
    {EEXIST, u"ファイルが存在します"},
    {EIO, u"入出力エラーです"},
    {EFBIG, u"ファイルが大きすぎます"},
    {ENOMEM, u"メモリが足りません"},
    {EBUSY, u"デバイスもしくはリソースがビジー状態です"},
    {ETXTBSY, u"テキストファイルがビジー状態です"},
    {EXDEV, u"別のデバイスをまたぐリンクです"},
    {EMLINK, u"リンクが多すぎます"},
    {EINVAL, u"無効な引数です"},
    {EPIPE, u"パイプが切断されました"},
    {ENXIO, u"そのようなデバイスやアドレスはありません"},
    {EAGAIN, u"リソースが一時的に利用できません"},
    {EINTR, u"システムコールが中断されました"},
    {EBADF, u"不正なファイル記述子です"},
    {ESTALE, u"古いファイルハンドルです"},
};

// Phrases of the export code; each captured part is translated in turn.
struct Phrase {
    const char* english;       // a pattern matching the whole reason
    const char16_t* japanese;  // with %1, %2 for the captured parts
    bool translateParts[2];    // which parts are reasons themselves
};

const Phrase Phrases[] = {
    {"cannot write '(.*)': (.*)", u"「%1」に書き込めません: %2", {false, true}},
    {"cannot create the folder '(.*)': (.*)", u"フォルダ「%1」を作れません: %2", {false, true}},
    {"it names a folder, not a file", u"ファイルではなくフォルダの名前です", {}},
    {"it is neither a regular file, a FIFO nor a character device",
     u"通常のファイルでも FIFO でもキャラクタ型デバイスでもありません",
     {}},
    {"it is a symbolic link to nothing", u"どこも指していないシンボリックリンクです", {}},
    {"out of memory for the image", u"画像のためのメモリが足りません", {}},
    {"the FITS library could not be loaded \\((.*)\\)", u"FITS ライブラリを読み込めませんでした (%1)", {false}},
    {"the FITS library lacks (.*) \\((.*)\\)", u"FITS ライブラリに %1 がありません (%2)", {false, false}},
};

}  // namespace

QString JapaneseReason(const QString& reason)
{
    for (const SystemText& text : SystemTexts) {
        if (reason == SystemReason(text.error))
            return QString::fromUtf16(text.japanese);
    }
    for (const Phrase& phrase : Phrases) {
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(QString::fromLatin1(phrase.english)));
        const QRegularExpressionMatch match = pattern.match(reason);
        if (!match.hasMatch())
            continue;
        QStringList parts;
        for (int part = 1; part <= pattern.captureCount(); ++part) {
            const QString captured = match.captured(part);
            parts << (phrase.translateParts[part - 1] ? JapaneseReason(captured) : captured);
        }
        // All parts at once: a path may itself hold "%2".
        const QString japanese = QString::fromUtf16(phrase.japanese);
        return parts.size() == 2   ? japanese.arg(parts[0], parts[1])
               : parts.size() == 1 ? japanese.arg(parts[0])
                                   : japanese;
    }
    return reason;
}

QString ReasonInInterfaceLanguage(const QString& reason)
{
    // Only the designed Japanese has texts of its own for the reasons; a
    // translated interface shows them in the export code's English.
    return IsDesigned(WindowsLanguage()) ? JapaneseReason(reason) : reason;
}
