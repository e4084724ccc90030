/*
 * Builds the phrase dialog at fixed pixel positions, with a phrase field, a tag field, their
 * labels, and cancel and execute buttons wired to the two actions. useForListName, called after
 * construction, turns it into a single-field list-name dialog and makes execution also check the
 * text as a file name. Execute keeps the dialog open after a caution when the first field names an
 * existing list, compared without case and including the default list. Otherwise it sets pReturn
 * to true and accepts.
 */
#include "phrases/EditSmsg.h"

#include "phrases/PhraseFile.h"
#include "shared/GlobalsCaution.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each control gets its own copy of its font set to 12 pixels, so text size does not follow the
// platform default.
QFont textFont(QWidget *control)
{
    QFont font = control->font();
    font.setPixelSize(12);
    return font;
}

template <typename Control>
Control *place(Control *control, const char *name, const QRect &frame)
{
    control->setObjectName(QLatin1String(name));
    control->setFont(textFont(control));
    control->setGeometry(frame);
    return control;
}

} // namespace

EditSmsg::EditSmsg(QWidget *parent)
    : QDialog(parent)
{
    setFixedSize(390, 150);
    setWindowTitle(QString());
    setWindowModality(Qt::WindowModal);
    TextField1 = place(new QLineEdit(this), "TextField1", {60, 27, 300, 22});
    TextField2 = place(new QLineEdit(this), "TextField2", {60, 67, 300, 22});
    Label1 = place(new QLabel(QStringLiteral("短文："), this), "Label1", {5, 30, 50, 20});
    Label2 = place(new QLabel(QStringLiteral("タグ："), this), "Label2", {5, 70, 50, 20});
    PushButton1 = place(new QPushButton(QStringLiteral("キャンセル"), this), "PushButton1", {192, 110, 92, 24});
    PushButton2 = place(new QPushButton(QStringLiteral("実行"), this), "PushButton2", {296, 110, 70, 24});
    PushButton2->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &EditSmsg::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &EditSmsg::PushButton2_Action);
}

void EditSmsg::useForListName()
{
    m_listName = true;
    Label1->setFixedWidth(80);
    Label1->setText(QStringLiteral("リスト名："));
    // Only the left edge moves, to make room for the wider label: the field goes from x 60 to 90
    // and its width from 300 to 270, so its right edge stays at 360.
    TextField1->setGeometry(TextField1->geometry().adjusted(30, 0, 0, 0));
    Label2->hide();
    TextField2->hide();
}

void EditSmsg::PushButton1_Action()
{
    pReturn = false;
    reject();
}

void EditSmsg::PushButton2_Action()
{
    const QString text = TextField1->text();
    // Nothing is set on refusal, so the user can edit the text and press again.
    if (ChkSameName(text) || (m_listName && refusesListName(text)))
        return;
    pReturn = true;
    accept();
}

bool EditSmsg::ChkSameName(const QString &name)
{
    bool found = PhraseFile::sameName(name, PhraseFile::defaultName());
    // Once found is true, the || skips the remaining comparisons, though the loop still walks
    // every name.
    for (const QString &list : PhraseFile::listNames())
        found = found || PhraseFile::sameName(name, list);
    if (found)
        Globals::gCautionDlg1(this, QStringLiteral("既に存在しています。別の名前にして下さい。"));
    return found;
}

bool EditSmsg::refusesListName(const QString &name)
{
    const QString refusal = PhraseFile::listNameRefusal(name);
    if (refusal.isEmpty())
        return false;
    Globals::gCautionDlg1(this, refusal);
    return true;
}
