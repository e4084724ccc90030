/*
 * Tests DaysWizardFile::read, which reads a file of encoded P-strings: a header text and a
 * question count, then for each question its text, a choice count and a label and sentence per
 * choice. wizardFile() writes such files by converting UTF-8 texts to Shift-JIS, encoding them
 * with Enigma and writing them through BinaryStream. summary() turns the result into one
 * comparable string, giving (refused) when read returns nullopt.
 */
#include "dialogs/DaysWizardFile.h"

#include "platform/BinaryStream.h"
#include "util/Enigma.h"
#include "util/TextEnco.h"
#include "TestHome.h"

#include <QtTest>

class TestDaysWizardFile : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void missingFile();
};

namespace {

// A file of pair-coded Shift-JIS texts, each a P-string.
QByteArray wizardFile(const QStringList &texts)
{
    BinaryStream out;
    for (const QString &text : texts)
        out.writePString(Enigma::Encode(TextEnco::gEncText(text.toUtf8(), "UTF-8", "Shift-JIS"), "9j"));
    return out.data();
}

// The questions in a short form: "question:label=sentence,…" joined by ";".
QString summary(const std::optional<QList<DaysWizardFile::Question>> &questions)
{
    if (!questions)
        return QStringLiteral("(refused)");
    QStringList parts;
    for (const DaysWizardFile::Question &question : *questions) {
        QStringList choices;
        for (const DaysWizardFile::Choice &choice : question.choices)
            choices << choice.disp + '=' + choice.ans;
        parts << question.quest + ':' + choices.join(',');
    }
    return parts.join(';');
}

} // namespace

void TestDaysWizardFile::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // In these rows, counts that begin with digits are read from those digits ("2 questions"
    // counts 2). Reading stops at the first incomplete question and keeps those before it, so a
    // huge count still gives a list; only a wrong header or an empty file is refused.
    QTest::newRow("one question, two choices")
        << wizardFile({"wizd", "1", "天気は？", "2", "晴れ", "よく晴れた。", "雨", "雨が降った。"})
        << "天気は？:晴れ=よく晴れた。,雨=雨が降った。";
    QTest::newRow("counts with text after them, no choices")
        << wizardFile({"wizd", "2 questions", "Q1", "0", "Q2", "1 choice", "a", "b"}) << "Q1:;Q2:a=b";
    QTest::newRow("negative choice count") << wizardFile({"wizd", "1", "Q1", "-3"}) << "Q1:";
    QTest::newRow("no questions") << wizardFile({"wizd", "0", "Q1", "1", "a", "b"}) << "";
    QTest::newRow("cut inside the second question")
        << wizardFile({"wizd", "2", "Q1", "1", "a", "b", "Q2", "3", "c", "d"}) << "Q1:a=b";
    // chopped(2) drops the last two bytes, so the final text is incomplete; its question is lost,
    // leaving an empty list rather than a refusal.
    QTest::newRow("cut inside a text") << wizardFile({"wizd", "1", "Q1", "1", "a", "bcd"}).chopped(2) << "";
    QTest::newRow("count far beyond the file") << wizardFile({"wizd", "2147483647", "Q1", "1", "a", "b"}) << "Q1:a=b";
    QTest::newRow("other header") << wizardFile({"wizq", "1", "Q1", "0"}) << "(refused)";
    QTest::newRow("empty file") << QByteArray() << "(refused)";
}

void TestDaysWizardFile::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    TestHome home;
    // The bytes are written to a file named wizd in the test home, because read takes a path.
    QFile file(home.file("wizd"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(summary(DaysWizardFile::read(home.file("wizd"))), expected);
}

void TestDaysWizardFile::missingFile()
{
    TestHome home;
    // Without a written file, read refuses.
    QCOMPARE(summary(DaysWizardFile::read(home.file("wizd"))), QStringLiteral("(refused)"));
}

QTEST_MAIN(TestDaysWizardFile)
#include "tst_dayswizardfile.moc"
