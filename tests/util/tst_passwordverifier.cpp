/*
 * Checks PasswordVerifier. make turns a password into a verifier that isVerifier recognises and
 * that doesn't hold the password text; matches checks a typed password against a stored value;
 * samePassword compares two values, either of which may be a verifier or a plain older password.
 * Plain values compare without regard to case, but a trailing space makes them differ.
 */
#include "util/PasswordVerifier.h"

#include "TestHome.h"

#include <QTest>

class TestPasswordVerifier : public QObject
{
    Q_OBJECT

private slots:
    void verifierNeverHoldsThePassword()
    {
        TestHome home;
        const QString verifier = PasswordVerifier::make(QStringLiteral("Tsuki-2010"));
        QVERIFY(PasswordVerifier::isVerifier(verifier));
        QVERIFY(!verifier.contains(QStringLiteral("Tsuki"), Qt::CaseInsensitive));
        QVERIFY(!PasswordVerifier::matches(QStringLiteral("Tsuki-2010 "), verifier));
        QVERIFY(PasswordVerifier::samePassword(verifier, verifier));
        // A verifier and the plain password in other case count as the same password.
        QVERIFY(PasswordVerifier::samePassword(verifier, QStringLiteral("tsuki-2010")));
        // No application password is never the document's password.
        QVERIFY(!PasswordVerifier::samePassword(verifier, QString()));
        // Two empty values are the same, unlike an empty value against a verifier.
        QVERIFY(PasswordVerifier::samePassword(QString(), QString()));
    }

    void plainOlderPasswords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("match");
        QTest::newRow("same") << "abc" << "abc" << true;
        QTest::newRow("other case") << "ABC" << "abc" << true;
        QTest::newRow("trailing space") << "abc " << "abc" << false;
        QTest::newRow("empty against empty") << "" << "" << true;
        QTest::newRow("empty against a password") << "" << "abc" << false;
    }

    void plainOlderPasswords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, match);
        // Plain strings, the empty one included, are never taken for verifiers.
        QVERIFY(!PasswordVerifier::isVerifier(stored));
        QCOMPARE(PasswordVerifier::matches(typed, stored), match);
        QCOMPARE(PasswordVerifier::samePassword(typed, stored), match);
    }
};

QTEST_GUILESS_MAIN(TestPasswordVerifier)
#include "tst_passwordverifier.moc"
