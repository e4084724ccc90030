#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMimeData;
class QTextEdit;

// Lets a text field take picture files dropped on it: a drag that carries
// GIF, JPEG or PNG files is accepted, and its drop hands their paths, in drag
// order, to the field's owner. A drag of other files only is refused, so
// that their paths do not land in the text; dragged text is the field's own
// business.
class PictureDrop : public QObject
{
    Q_OBJECT

public:
    PictureDrop(QTextEdit *field, std::function<void(const QStringList &paths)> dropped);

    // The picture files a drag carries, in drag order.
    static QStringList picturePaths(const QMimeData &data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const QStringList &paths)> m_dropped;
};
