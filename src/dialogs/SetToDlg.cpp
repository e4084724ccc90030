/*
 * Builds the posting-date dialog from four pop-ups and maps between a PostingDate and their rows.
 * Day holds days 1 to 31 in rows 0 to 30, a separator in row 31, and the weekday-in-month codes 33
 * to 44 in rows 32 to 43. DoW is enabled only while a code row is chosen. choose fills the
 * pop-ups, runs the dialog and, when 転記 was pressed, reads the rows back into a date.
 */
#include "SetToDlg.h"

#include "controls/PlaceControl.h"
#include "shared/GlobalsCalendar.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kFirstYear = 1995;
constexpr int kLastYear = 2019;
constexpr int kSeparatorRow = 31;
// The first code row comes right after the separator, because the separator takes a row of its own
// in the pop-up.
constexpr int kFirstCodeRow = 32; // "第一", day code 33

} // namespace

SetToDlg::SetToDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("転記日を指定"));
    setFixedSize(315, 120);
    StaticText1 = placeControl(this, new QLabel(QStringLiteral("見出し：")), "StaticText1", QRect(14, 12, 56, 20));
    StaticText2 = placeControl(this, new QLabel, "StaticText2", QRect(70, 12, 235, 20));
    Year = placeControl(this, new QComboBox, "Year", QRect(14, 44, 90, 24));
    for (int y = kFirstYear; y <= kLastYear; ++y)
        Year->addItem(QStringLiteral("%1年").arg(y));
    Month = placeControl(this, new QComboBox, "Month", QRect(108, 44, 64, 24));
    for (int m = 1; m <= 12; ++m)
        Month->addItem(QStringLiteral("%1月").arg(m));
    Day = placeControl(this, new QComboBox, "Day", QRect(176, 44, 72, 24));
    for (int d = 1; d <= 31; ++d)
        Day->addItem(QStringLiteral("%1日").arg(d));
    Day->insertSeparator(kSeparatorRow);
    for (qint32 code = 33; code <= 44; ++code)
        Day->addItem(QStringLiteral("第") + Globals::gWeekString(code));
    DoW = placeControl(this, new QComboBox, "DoW", QRect(252, 44, 56, 24));
    for (const char *name : {"日曜", "月曜", "火曜", "水曜", "木曜", "金曜", "土曜"})
        DoW->addItem(QString::fromUtf8(name));
    DoW->setEnabled(false);
    PushButton1 = placeControl(this, new QPushButton(QStringLiteral("転記")), "PushButton1", QRect(215, 84, 90, 26));
    PushButton2 = placeControl(this, new QPushButton(QStringLiteral("キャンセル")), "PushButton2", QRect(115, 84, 90, 26));
    PushButton1->setDefault(true);
    connect(Day, &QComboBox::currentIndexChanged, this, &SetToDlg::Day_Change);
    // pReturn is set before done(), so choose can tell 転記 from キャンセル or Escape, both of which
    // leave it false.
    connect(PushButton1, &QPushButton::clicked, this, [this] {
        pReturn = true;
        hide();
        done(Accepted);
    });
    connect(PushButton2, &QPushButton::clicked, this, &SetToDlg::reject);
}

// A function-local static: built on the first call and kept until the program exits, so the
// pop-ups keep their last rows between calls.
SetToDlg &SetToDlg::instance()
{
    static SetToDlg dialog;
    return dialog;
}

int SetToDlg::dayRow(qint32 day)
{
    // For example, code 35 gives row 34; a plain day is clamped, so 0 gives row 0 and 32 gives row
    // 30.
    if (day >= 33 && day <= 44)
        return kFirstCodeRow + (day - 33);
    return qBound(1, day, 31) - 1;
}

void SetToDlg::Day_Change()
{
    DoW->setEnabled(Day->currentIndex() >= kFirstCodeRow);
}

std::optional<Ui::PostingDate> SetToDlg::choose(const QString &heading, const Ui::PostingDate &proposed)
{
    StaticText2->setText(heading);
    // A card dated after the pop-up's last year starts at that year.
    Year->setCurrentIndex(qBound(kFirstYear, proposed.year, kLastYear) - kFirstYear);
    Month->setCurrentIndex(qBound(1, proposed.month, 12) - 1);
    Day->setCurrentIndex(dayRow(proposed.day));
    pReturn = false;
    exec();
    if (!pReturn)
        return std::nullopt;
    const int row = Day->currentIndex();
    Ui::PostingDate chosen;
    chosen.year = Year->currentIndex() + kFirstYear;
    chosen.month = Month->currentIndex() + 1;
    // The inverse of dayRow: row 34 gives code 35, and row 4 gives day 5.
    chosen.day = row >= kFirstCodeRow ? 33 + (row - kFirstCodeRow) : row + 1;
    // The weekday is DoW's row: 0 for 日曜 through 6 for 土曜, in the order it was filled.
    chosen.weekday = DoW->currentIndex();
    return chosen;
}
