/*
 * Checks that a HoldingUi stands in for the current Ui while it lives: it keeps back one-button
 * cautions and messages but passes questions needing answers straight to the Ui beneath it. Held
 * notices reach that Ui when showHeld is called or when the HoldingUi is destroyed, and the Ui
 * beneath becomes current again.
 */
#include "platform/HoldingUi.h"

#include "ScriptedUi.h"

#include <QtTest>

class TestHoldingUi : public QObject
{
    Q_OBJECT

private slots:
    void holdsNoticesUntilShown();
    void whatIsHeldIsShownAtTheEnd();
};

void TestHoldingUi::holdsNoticesUntilShown()
{
    ScriptedUi scripted;
    // Every caution that reaches the scripted Ui is answered with Ui::Third.
    scripted.answerCaution(Ui::Third);
    HoldingUi held;
    QCOMPARE(&Ui::get(), &held);
    // A held one-button caution is answered at once with Ui::Main and never reaches the scripted
    // Ui.
    QCOMPARE(Ui::get().caution(nullptr, 1, QString(), QString(), QString(), QStringLiteral("最終月です。")),
             int(Ui::Main));
    Ui::get().messageBox(QStringLiteral("読み込めませんでした。"));
    Ui::get().caution(nullptr, 1, QString(), QString(), QString(), QStringLiteral("最終月です。"));
    // A question that needs its answer goes through at once.
    QCOMPARE(Ui::get().caution(nullptr, 3, QStringLiteral("捨てる"), QStringLiteral("やめる"), QStringLiteral("保存"),
                               QStringLiteral("保存しますか？")),
             int(Ui::Third));
    QCOMPARE(scripted.asked(), QStringList{QStringLiteral("caution: 保存しますか？")});
    held.showHeld();
    QCOMPARE(&Ui::get(), &scripted);
    // The two identical held cautions are shown only once, ahead of the held message.
    QCOMPARE(scripted.asked(), QStringList({QStringLiteral("caution: 保存しますか？"), QStringLiteral("caution: 最終月です。"),
                                            QStringLiteral("message: 読み込めませんでした。")}));
}

void TestHoldingUi::whatIsHeldIsShownAtTheEnd()
{
    ScriptedUi scripted;
    {
        HoldingUi held;
        Ui::get().messageBox(QStringLiteral("読み込めませんでした。"));
    }
    QCOMPARE(&Ui::get(), &scripted);
    QCOMPARE(scripted.asked(), QStringList{QStringLiteral("message: 読み込めませんでした。")});
}

QTEST_GUILESS_MAIN(TestHoldingUi)
#include "tst_holdingui.moc"
