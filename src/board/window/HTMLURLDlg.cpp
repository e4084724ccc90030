/*
 * Builds a fixed 440 by 160 address sheet with one field and two buttons. The run button closes it
 * only for text that isAddress accepts, and both buttons leave their outcome in pReturn for the
 * caller.
 */
#include "board/window/HTMLURLDlg.h"

#include "controls/TextFieldJP2.h"
#include "shared/GlobalsCaution.h"

#include <QPushButton>

HTMLURLDlg::HTMLURLDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("HTMLURLDlg"));
    setWindowTitle(QStringLiteral("アドレスを挿入"));
    // A sheet over the board window.
    setWindowModality(Qt::WindowModal);
    setFixedSize(440, 160);
    QFont font = this->font();
    // Each control sets this 12-pixel font itself; the dialog's own font stays unchanged.
    font.setPixelSize(12);
    EditField1 = new TextFieldJP2(this);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setFont(font);
    EditField1->setGeometry(20, 40, 400, 24);
    PushButton1 = new QPushButton(QStringLiteral("キャンセル"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setFont(font);
    PushButton1->setGeometry(240, 110, 86, 30);
    PushButton2 = new QPushButton(QStringLiteral("実行"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setFont(font);
    PushButton2->setGeometry(334, 110, 86, 30);
    // As the default button, Return in the field presses run and so goes through the address
    // check.
    PushButton2->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &HTMLURLDlg::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &HTMLURLDlg::PushButton2_Action);
}

bool HTMLURLDlg::isAddress(const QString &text)
{
    const QString scheme = text.left(7);
    return scheme.compare(QLatin1String("http://"), Qt::CaseInsensitive) == 0
           || scheme.compare(QLatin1String("file://"), Qt::CaseInsensitive) == 0;
}

void HTMLURLDlg::PushButton1_Action()
{
    pReturn = false;
    reject();
}

void HTMLURLDlg::PushButton2_Action()
{
    // On refusal the sheet stays open with pReturn false.
    if (!isAddress(EditField1->text())) {
        Globals::gCautionDlg1(this, QStringLiteral("アドレス形式ではありません。再入力して下さい。"));
        return;
    }
    pReturn = true;
    accept();
}
