#pragma once

#include <QWidget>

class QLabel;
class QTabWidget;
class QTimer;

// The almanac window: what kind of day the almanac date (gYYt, gMMt, gDDt)
// is: its old-calendar date, six-day cycle and moon age from the day table,
// and from the data tables read at start-up its almanac word, its
// anniversaries and the domestic and foreign events of that calendar day.
// Hovering over the tab strip raises the assistant's help balloons.
// One window at most; board windows refresh it when it follows their date.
class DaysWin : public QWidget
{
    Q_OBJECT

public:
    // The open window, or a new one when none is open.
    static DaysWin *shared();
    // The open window, or nullptr.
    static DaysWin *current();

    QTabWidget *TabPanel1 = nullptr;
    QLabel *OldCal = nullptr;
    QLabel *Dow6 = nullptr;
    QLabel *Almanac = nullptr;
    QLabel *MoonAge = nullptr;
    QLabel *MAgeCap = nullptr;
    QLabel *Anniversary = nullptr;
    QLabel *Histric = nullptr;
    QLabel *Foreign = nullptr;
    QLabel *verInfo = nullptr;
    QTimer *Timer1 = nullptr;

    // The pointer's last place, in window coordinates.
    qint32 pX = 0;
    qint32 pY = 0;

    // Fills the window for the almanac date.
    void SetInfo();
    // The anniversaries of the almanac date: the day's own, the day of the
    // month's, and those of weekday rules ("MMnw" and a tab before the text).
    QString SetInfoAnivItem() const;

    // The old-calendar date of the almanac date, then its moon and six-day
    // name; all four fields are empty for a date the day table cannot tell.
    void CalcOldCal();
    // The moon picture and name of an old day; other days leave the picture.
    void MoonPict(qint32 day);
    void Calc6Dow(qint32 month, qint32 day);

    // A pointer move: the help balloon follows a second after the last one.
    void Event_MouseMove(qint32 x, qint32 y);
    void Timer1_Action();
    // Reports the help index of the tab under (x, y) to the assistant.
    void GenPopExpl(qint32 x, qint32 y);
    // The help index of the tab strip at (x, y), window coordinates; -1 for none.
    qint32 helpIndexAt(qint32 x, qint32 y) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DaysWin(QWidget *parent = nullptr);
    void InitApp();
    QWidget *makeAlmanacPage();
    void trackPointer(QWidget *widget);
};
