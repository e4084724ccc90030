#pragma once

#include <QMainWindow>

class App;

// The default window: it carries the menu bar while no other window is open
// and runs the second half of the start-up in its open event.
class Window1 : public QMainWindow
{
    Q_OBJECT

public:
    Window1();

    // Runs once, after the application's open event has returned.
    void Event_Open();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The documents handed over before this window opened, in order.
    void openHandedOver(App &app);
    // Without handed-over documents: the default board and the birthday movie.
    void openDefaults(App &app);
};
