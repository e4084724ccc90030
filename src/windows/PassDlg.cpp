/*
 * A modal prompt with one masked field. Its OK button takes the typed text into pText, checks it
 * against pRefText into pReturn, and then always accepts the dialog. Callers set pRefText before
 * exec and read pText and pReturn afterwards.
 */
#include "windows/PassDlg.h"

#include "util/PasswordVerifier.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PassDlg::PassDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("PassDlg"));
    setWindowTitle(QStringLiteral("Quorvane II"));
    setModal(true);
    setFixedSize(240, 125);

    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);

    Word = new QLineEdit(this);
    Word->setObjectName(QStringLiteral("Word"));
    Word->setEchoMode(QLineEdit::Password);
    Word->setGeometry(80, 50, 80, 22);

    StaticText1 = new QLabel(QStringLiteral("パスワードを入力して下さい。\n（３回までトライできます。）"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setGeometry(30, 10, 180, 33);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(true);
    PushButton1->setGeometry(90, 85, 60, 20);
    connect(PushButton1, &QPushButton::clicked, this, &PassDlg::PushButton1_Action);

    Word->setFocus();
}

void PassDlg::PushButton1_Action()
{
    CheckPword();
    // The dialog closes as accepted even when the password is wrong. Only pReturn gives the
    // outcome, so callers check it and not the result of exec.
    accept();
}

void PassDlg::CheckPword()
{
    pText = Word->text();
    pReturn = PasswordVerifier::matches(pText, pRefText);
}
