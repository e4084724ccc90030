/*
 * Checks that MessageTable's built-in dialog texts match the expected wording entry by entry, and
 * that initRscs resets the dialog table, the help list and the title. initRscs writes every
 * built-in text into its slot and grows a short dialog table to kTableSize. It leaves slots
 * without a built-in text as they were, resizes help to kHelpSize empty strings and sets the
 * default title. builtIn(n) returns the text for n, or an empty string where none exists.
 */
#include "services/MessageTable.h"

#include "TestHome.h"

#include <QtTest>

class TestMessageTable : public QObject
{
    Q_OBJECT

private slots:
    void builtInTableWordForWord();
    void initRscsGrowsShortTablesAndClearsHelp();
};

namespace {

// The built-in messages as the program must show them.
const QMap<int, QString> &expected()
{
    // Built once on the first call. Indexes 9 and 24 are absent, and for them builtIn must return
    // an empty string; entry 2 holds a carriage return.
    static const QMap<int, QString> table = {
        {0, QStringLiteral("Quorvaneを一度終了します。カスタマイズ終了後、Quorvaneを再起動しますか？")},
        {1, QStringLiteral("カスタマイザが所定のフォルダ内に存在しないか、名前が変更されています。カスタマイザーを指定して下さい。")},
        {2, QStringLiteral("表示すべきリマインダーアイテムは\rありません。")},
        {3, QStringLiteral("パスワードは設定用と確認用の両方に入力して下さい。パスワードは保存されません。")},
        {4, QStringLiteral("パスワードにタイプミスがありました。パスワードは保存されません。")},
        {5, QStringLiteral("パスワードは４文字以上１６文字以下にして下さい。パスワードは保存されません。")},
        {6, QStringLiteral("パスワードが設定されました。")},
        {7, QStringLiteral("解除する場合は、登録用入力欄に既設のパスワードを入力してから、解除ボタンを押して下さい。")},
        {8, QStringLiteral("パスワード設定は解除されました。")},
        {10, QStringLiteral("Quorvane IIのホームページに接続しますか？")},
        {11, QStringLiteral("「")},
        {12, QStringLiteral("」は内容が変更されています。保存しますか？")},
        {13, QStringLiteral("テキストファイルでないので、開けません。")},
        {14, QStringLiteral("本当に削除しますか？")},
        {15, QStringLiteral("ファイル名を指定して下さい。")},
        {16, QStringLiteral("書類の形式が正しくないので、開けません。")},
        {17, QStringLiteral("パスワードが一致しないので、開けません。")},
        {18, QStringLiteral("同じ名前のファイルが既に存在します。別の名前で再度作成して下さい。")},
        {19, QStringLiteral("同じ名前のフォルダがあります。置き換えますか？")},
        {20, QStringLiteral("ファイル以外はコピーできません。")},
        {21, QStringLiteral("この名前「")},
        {22, QStringLiteral("」はすでにあります。他の名前にして下さい。")},
        {23, QStringLiteral("このバージョンでは扱えないデータです。")},
        {25, QStringLiteral("書類フォルダが未設定のため、リマインダを表示できません。")},
        {26, QStringLiteral("リマインダアイテムはありません。")},
        {27, QStringLiteral("指定されたファイルが見つかりません。")},
        {28, QStringLiteral("書類フォルダが指定されていないので、表示できません。環境設定のフォルダタブで書類フォルダを指定して下さい。")},
        {29, QStringLiteral("フォルダが存在しません。")},
        {30, QStringLiteral("この形式のカードは開けません。Zendrixで変換して下さい。")},
        {31, QStringLiteral("バックアップファイルをサブフォルダ内に移動しました。")},
        {32, QStringLiteral("最終年・最終月なので、繰り返せません。")},
        {33, QStringLiteral("有効年月日以前なので、繰り返せません。")},
        {34, QStringLiteral("バックアップフォルダが指定されていないので、バックアップファイルは作成されません。")},
        {35, QStringLiteral("バックアップフォルダが存在しないので、バックアップファイルは作成されません。")},
        {36, QStringLiteral("バックアップフォルダ内の書類なので、バックアップファイルは作成されません。")},
        {37, QStringLiteral("キーワードがないので、インデックスを作成できませんでした。")},
        {38, QStringLiteral("ウィザードファイルが正しくありません。")},
        {39, QStringLiteral("ファイルが指定されていません。再設定するかチェックを外して下さい。")},
        {40, QStringLiteral("これ以上は見つかりません。")},
        {41, QStringLiteral("スタイルテキストが有効になっていないので、設定できません。")},
        {42, QStringLiteral("この形式のカードは開けません。Zendrixで変換して下さい。")},
        {43, QStringLiteral("Quorvane書類でないので開けません。")},
        {44, QStringLiteral("このファイルはbtag情報を含んでいますが、btagファイルがないので、記録編集時に削除されます。")},
        {45, QStringLiteral("該当するデータが見つかりません。再設定して下さい。")},
        {46, QStringLiteral("現在開いている書類を指定しました。読み込みは行われません。")},
        {47, QStringLiteral("繰り上げできません。")},
        {48, QStringLiteral("見出しが空なので、転記できません。")},
        {49, QStringLiteral("指定されたボードファイルがみつかりません。")},
        {50, QStringLiteral("キーワードのインデックスファイルが作成されていません。作成してから処理を行って下さい。")},
        {51, QStringLiteral("繰り上げ日数が指定されていないので、繰り上げなしとみなします。")},
        {52, QStringLiteral("予告日数が指定されていないので、予告なしとみなします。")},
        {53, QStringLiteral("アプリケーション起動時にエラーが発生しました。")},
        {54, QStringLiteral("最終年なので、繰り返せません。")},
        {55, QStringLiteral("書類フォルダ内のファイルでないので、バックアップは作成されません。")},
        {56, QStringLiteral("」はQuorvane形式書類です。Quorvane II形式で保存し直しますか？")},
        {57, QStringLiteral("ページの内容を変更しますか？")},
        {58, QStringLiteral("種別をリンクに変更すると、本文の内容はクリアされます。変更しますか？")},
        {59, QStringLiteral("出来事／メモ以外は転記できません。")},
        {60, QStringLiteral("iPodがみつかりません。")},
        {61, QStringLiteral("カレンダーファイルが取得できません。")},
    };
    return table;
}

} // namespace

void TestMessageTable::builtInTableWordForWord()
{
    TestHome home;
    // Filling every slot with "old" shows which slots initRscs overwrites and which it leaves
    // alone.
    QStringList dialog(MessageTable::kTableSize, QStringLiteral("old"));
    QStringList help(MessageTable::kHelpSize, QStringLiteral("old help"));
    QString title;
    MessageTable::initRscs(dialog, help, title);

    // 60 texts cover indexes 0 to 61 except 9 and 24.
    QCOMPARE(expected().size(), 60);
    QCOMPARE(dialog.size(), MessageTable::kTableSize);
    for (int n = 0; n < MessageTable::kBuiltInCount; ++n) {
        if (expected().contains(n)) {
            QCOMPARE(dialog.at(n), expected().value(n));
            QCOMPARE(MessageTable::builtIn(n), expected().value(n));
        } else {
            QCOMPARE(MessageTable::builtIn(n), QString());
        }
    }
    // The \r in text 2 must stay a real carriage return, which splits it into two lines.
    QCOMPARE(dialog.at(2).split(QChar(13)).size(), 2);
    // Texts 30 and 42 are identical.
    QCOMPARE(dialog.at(30), dialog.at(42));
    // Entries without a built-in text keep what they held.
    QCOMPARE(dialog.at(9), QStringLiteral("old"));
    QCOMPARE(dialog.at(100), QStringLiteral("old"));
    QCOMPARE(title, QStringLiteral("説明キャラ"));
    // Help is reset to kHelpSize empty strings, whatever it held before.
    QCOMPARE(help, QStringList(MessageTable::kHelpSize, QString()));
}

void TestMessageTable::initRscsGrowsShortTablesAndClearsHelp()
{
    QStringList dialog;
    QStringList help{QStringLiteral("a")};
    QString title = QStringLiteral("x");
    MessageTable::initRscs(dialog, help, title);
    // An empty dialog list grows to full size, and slots with no built-in text, such as 24, become
    // empty strings.
    QCOMPARE(dialog.size(), MessageTable::kTableSize);
    QCOMPARE(dialog.at(61), expected().value(61));
    QCOMPARE(dialog.at(24), QString());
    QCOMPARE(help.size(), MessageTable::kHelpSize);
    // The single entry "a" is cleared.
    QVERIFY(help.first().isEmpty());
}

QTEST_GUILESS_MAIN(TestMessageTable)
#include "tst_messagetable.moc"
