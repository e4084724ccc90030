/*
 * Checks that installing the Qt translations on the running application turns the standard button
 * texts of a QDialogButtonBox into Japanese. Each data row pairs one standard button with its
 * English label, and the test builds a box holding only that button and inspects its text.
 */
#include "platform/QtTranslations.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void standardButtonsInJapanese_data();
    void standardButtonsInJapanese();
};

void TestQtTranslations::standardButtonsInJapanese_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("english");
    QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Cancel");
    QTest::newRow("save") << int(QDialogButtonBox::Save) << QStringLiteral("Save");
    QTest::newRow("open") << int(QDialogButtonBox::Open) << QStringLiteral("Open");
}

void TestQtTranslations::standardButtonsInJapanese()
{
    QFETCH(int, button);
    QFETCH(QString, english);
    // The static runs the install once, on the first data row, and later rows reuse its result.
    static const bool installed = QtTranslations::install(*QCoreApplication::instance());
    QVERIFY(installed);
    QDialogButtonBox box{QDialogButtonBox::StandardButtons(button)};
    // Mnemonic ampersands are removed, so a label such as "&Save" is compared without its
    // accelerator marker.
    const QString text = box.button(QDialogButtonBox::StandardButton(button))->text().remove(QLatin1Char('&'));
    QVERIFY2(!text.contains(english), qPrintable(text));
    // Japanese text: at least one character outside Latin-1.
    QVERIFY2(std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }), qPrintable(text));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
