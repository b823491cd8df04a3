// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts and the reasons of a failed save in the language of the
// windows: Japanese in the Japanese interface, English in the English one.
// CTest runs it under a Japanese and an English locale (STARLOOM_TEST_LANGUAGE
// says which language that brings).

#include "ErrorBoxWatcher.h"
#include "Languages.h"
#include "MainPanelFixture.h"
#include "ReasonTexts.h"
#include "Translation.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool English()
{
    const char* language = std::getenv("STARLOOM_TEST_LANGUAGE");
    return language && std::string(language) == "en";
}

bool HasJapanese(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x3040 && c.unicode() <= 0x9fff)
            return true;
    return false;
}

class QtTexts : public MainPanelFixture {};

TEST_F(QtTexts, SaveDialogInTheWindowsLanguage)
{
    ASSERT_EQ(WindowsLanguage().code, English() ? "en" : "ja") << "run through CTest, which sets the locale";
    // Qt's own dialog, the one the program shows where the desktop has
    // none of its own.
    QFileDialog dialog(panel.get(), QStringLiteral("画像を保存"), QDir::homePath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* name = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(buttons, nullptr);
    QStringList texts{name->text()};
    for (QAbstractButton* button : buttons->buttons())
        texts << button->text();
    for (const QString& text : texts)
        EXPECT_EQ(HasJapanese(text), !English()) << text.toStdString();
}

TEST_F(QtTexts, ReasonOfAFailedSaveInTheWindowsLanguage)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString path = QDir(temp.path()).filePath(QStringLiteral("missing/frame.fits"));
    panel->AskSavePath = [&](const QString&) { return path; };
    QTest::mouseClick(Child<QPushButton>("Button1"), Qt::LeftButton);
    ErrorBoxWatcher boxes;
    Child<QAction>("Save1")->trigger();
    QTest::qWait(50);
    ASSERT_EQ(boxes.texts.size(), 1);
    const QString reason = boxes.texts[0].section(QStringLiteral("\n\n"), 1);
    if (English()) {
        EXPECT_TRUE(reason.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << reason.toStdString();
    } else {
        EXPECT_EQ(reason, QStringLiteral("「%1」に書き込めません: そのようなファイルやディレクトリはありません")
                              .arg(QDir::toNativeSeparators(path)))
            << reason.toStdString();
    }
}

struct ReasonCase {
    QString english;
    QString japanese;
};

TEST(JapaneseReason, EveryKnownPhraseAndSystemReason)
{
    const auto system = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    const ReasonCase cases[] = {
        {"cannot write '/a/b.fits': " + system(EACCES), "「/a/b.fits」に書き込めません: 許可がありません"},
        {"cannot write '/a/b.fits': " + system(ENOSPC),
         "「/a/b.fits」に書き込めません: デバイスに空き領域がありません"},
        {"cannot write '/r/o.png': " + system(EROFS),
         "「/r/o.png」に書き込めません: 読み込み専用のファイルシステムです"},
        {"cannot create the folder '/x/y': " + system(ENOTDIR),
         "フォルダ「/x/y」を作れません: ディレクトリではありません"},
        {"cannot write '/d': it names a folder, not a file",
         "「/d」に書き込めません: ファイルではなくフォルダの名前です"},
        {"cannot write '/l': it is a symbolic link to nothing",
         "「/l」に書き込めません: どこも指していないシンボリックリンクです"},
        // A path that looks like a placeholder stays as it is.
        {"cannot write '/a/%2 %1': " + system(ENOENT),
         "「/a/%2 %1」に書き込めません: そのようなファイルやディレクトリはありません"},
        // What is not known is kept, not lost.
        {"cannot write '/a': something new", "「/a」に書き込めません: something new"},
        {"a reason of the future", "a reason of the future"},
    };
    for (const ReasonCase& reason : cases)
        EXPECT_EQ(JapaneseReason(reason.english), reason.japanese) << reason.english.toStdString();
}

}  // namespace
