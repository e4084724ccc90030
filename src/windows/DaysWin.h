#pragma once

#include <QWidget>

class QLabel;
class QTabWidget;

// The almanac window: what kind of day the almanac date (gYYt, gMMt, gDDt)
// is, from the data tables read at start-up: its almanac word, its
// anniversaries and the domestic and foreign events of that calendar day.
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
    QLabel *Almanac = nullptr;
    QLabel *Anniversary = nullptr;
    QLabel *Histric = nullptr;
    QLabel *Foreign = nullptr;
    QLabel *verInfo = nullptr;

    // Fills the window for the almanac date.
    void SetInfo();
    // The anniversaries of the almanac date: the day's own, the day of the
    // month's, and those of weekday rules ("MMnw" and a tab before the text).
    QString SetInfoAnivItem() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    explicit DaysWin(QWidget *parent = nullptr);
    void InitApp();
};
