#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (the session ending, Ctrl-C in a terminal) into the
// program's ordinary quit, so that they take the same path as the Quit command.
class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationWatcher(QObject *parent = nullptr);
    ~TerminationWatcher() override;

signals:
    void terminationRequested();

private:
    static void handleSignal(int);

    QSocketNotifier *m_notifier = nullptr;
};
