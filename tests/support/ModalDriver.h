#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>

// Acts on the next modal dialog of type Dialog as soon as it is shown: the
// way a test answers a window that its code under test runs with exec().
template <typename Dialog>
class ModalDriver : public QObject
{
public:
    explicit ModalDriver(std::function<void(Dialog *)> action)
        : m_action(std::move(action))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            m_poll.stop();
            ++m_shown;
            m_action(dialog);
        });
        m_poll.start(5);
    }

    // How many dialogs were acted on (0 or 1).
    int shown() const { return m_shown; }

private:
    std::function<void(Dialog *)> m_action;
    QTimer m_poll;
    int m_shown = 0;
};
