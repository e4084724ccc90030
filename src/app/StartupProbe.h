#pragma once

#include <QObject>

// For measuring start-up only: when QUORVANE_STARTUP_PROBE is set, writes
// "ready" on standard output once the calendar of the first board window has
// painted and the event loop has nothing left to do. Otherwise it does nothing.
class StartupProbe : public QObject
{
    Q_OBJECT

public:
    explicit StartupProbe(QObject *parent = nullptr);

    // The opening window's pause in ticks that QUORVANE_OPENING_PAUSE sets
    // for a measurement, or -1 when it is not set.
    static qint64 openingPause();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report();

    bool m_painted = false;
};
