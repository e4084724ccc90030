/*
 * A read-only dialog that shows the owner's name, birth date, and the entries that
 * PersonalInfo::eto, horo, stone and flower derive from that date. Each row pairs a right-aligned
 * caption with a value label, and each value label starts as PersonalInfo::unknown(). fill
 * replaces only the values its inputs allow. ShowPInfo feeds fill from the preferences. A blue
 * note about an incomplete birth date stays until a full date is given.
 */
#include "windows/PersonalDlg.h"

#include "services/PersonalInfo.h"
#include "shared/Globals.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// The caller's horizontal alignment is combined with vertical centring, so captions and values
// share one baseline in each 16-pixel row.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &frame, Qt::Alignment align)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setGeometry(frame);
    return label;
}

} // namespace

PersonalDlg::PersonalDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("PersonalDlg"));
    setWindowTitle(QStringLiteral("個人情報"));
    setModal(true);
    setFixedSize(440, 260);
    // Rows are 25 pixels apart. The derived rows start at 72, leaving room for the separator at 57
    // between the name and date rows and the rest.
    Uname = addRow(10, "StaticText9", QStringLiteral("名前："), "Uname", 233);
    StaticText12 = addRow(35, "StaticText11", QStringLiteral("生年月日："), "StaticText12", 225);
    StaticText5 = addRow(72, "StaticText2", QStringLiteral("干支："), "StaticText5", 173);
    StaticText6 = addRow(97, "StaticText1", QStringLiteral("星座："), "StaticText6", 80);
    StaticText7 = addRow(122, "StaticText3", QStringLiteral("誕生石："), "StaticText7", 260);
    StaticText8 = addRow(147, "StaticText4", QStringLiteral("誕生花："), "StaticText8", 248);

    auto *separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(20, 57, 380, 3);

    PIInfo = makeLabel(this, "PIInfo",
                       QStringLiteral("生年月日の登録が不完全です。\n「初期設定」の「ユーザ情報」で設定して下さい。"),
                       QRect(40, 175, 330, 35), Qt::AlignLeft);
    PIInfo->setStyleSheet(QStringLiteral("color: #0000FF"));

    Done = new QPushButton(QStringLiteral("閉じる"), this);
    Done->setObjectName(QStringLiteral("Done"));
    Done->setGeometry(180, 218, 80, 24);
    Done->setDefault(true);
    connect(Done, &QPushButton::clicked, this, &PersonalDlg::Done_Action);
}

QLabel *PersonalDlg::addRow(int top, const char *captionName, const QString &caption, const char *valueName, int width)
{
    // Captions are widened to the left so that the longest one is not clipped.
    makeLabel(this, captionName, caption, QRect(15, top, 85, 16), Qt::AlignRight);
    // Values start at 105, just right of the caption box that runs from 15 to 100. Each row's
    // width is passed in by the caller.
    return makeLabel(this, valueName, PersonalInfo::unknown(), QRect(105, top, width, 16), Qt::AlignLeft);
}

void PersonalDlg::fill(const QString &familyName, const QString &givenName, qint32 year, qint32 month, qint32 day)
{
    // One name part alone still shows, with the joining space: a family name "X" with an empty
    // given name shows as "X ".
    if (!familyName.isEmpty() || !givenName.isEmpty())
        Uname->setText(familyName + QLatin1Char(' ') + givenName);
    // The date and the eto need all three parts, and only then is the incomplete-date note
    // cleared.
    if (year != 0 && month != 0 && day != 0) {
        StaticText12->setText(QStringLiteral("西暦%1年%2月%3日").arg(year).arg(month).arg(day));
        StaticText5->setText(PersonalInfo::eto(year));
        PIInfo->clear();
    }
    // Sign, stone and flower need only month and day. A date without a year still fills them but
    // keeps the note.
    if (month != 0 && day != 0) {
        StaticText6->setText(PersonalInfo::horo(month, day));
        StaticText7->setText(PersonalInfo::stone(month));
        StaticText8->setText(PersonalInfo::flower(month));
    }
}

void PersonalDlg::ShowPInfo()
{
    using namespace Globals;
    // The dialog has no parent; it lives on the stack and is destroyed when exec returns.
    PersonalDlg dialog;
    // In fill's parameter order these are gPrefS 0 and 1 for the family and given names, and gPref
    // 31 to 33 for the year, month and day.
    dialog.fill(gPrefS.value(0), gPrefS.value(1), gPref.value(31), gPref.value(32), gPref.value(33));
    dialog.exec();
}

void PersonalDlg::Done_Action()
{
    accept();
}
