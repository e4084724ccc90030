/*
 * Lays out the small modal name dialog at fixed positions and maps its two buttons onto pReturn:
 * キャンセル sets it false and rejects, and 保存 sets it true and accepts.
 */
#include "dialogs/KeyNewName.h"

#include "controls/TextFieldJP2.h"

#include <QLabel>
#include <QPushButton>

KeyNewName::KeyNewName(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("KeyNewName"));
    setModal(true);
    setFixedSize(300, 110);
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);

    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(20, 12, 260, 20);
    EditField1 = new TextFieldJP2(this);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setGeometry(20, 38, 260, 22);
    PushButton1 = new QPushButton(QStringLiteral("キャンセル"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(118, 76, 82, 20);
    // Only 保存 is the default button, so Return in EditField1 saves, and キャンセル does not take over
    // as default when it has focus.
    PushButton1->setAutoDefault(false);
    PushButton2 = new QPushButton(QStringLiteral("保存"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(210, 76, 70, 20);
    PushButton2->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &KeyNewName::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &KeyNewName::PushButton2_Action);
}

void KeyNewName::PushButton1_Action()
{
    pReturn = false;
    // Escape and close requests also end up here, through the reject() override in the header, so
    // pReturn is false in every way out except 保存.
    done(Rejected);
}

void KeyNewName::PushButton2_Action()
{
    pReturn = true;
    done(Accepted);
}
