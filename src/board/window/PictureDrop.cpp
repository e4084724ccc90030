/*
 * Filters drag events on a text field's viewport. Drags that carry no local file pass on to the
 * field, file drags without a picture are refused and consumed, and picture drags are accepted,
 * their drop handing the picture paths to the callback.
 */
#include "board/window/PictureDrop.h"

#include "board/window/FileTypes1.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTextEdit>
#include <QUrl>

#include <algorithm>

namespace {

bool carriesFiles(const QMimeData &data)
{
    const QList<QUrl> urls = data.urls();
    return std::any_of(urls.cbegin(), urls.cend(), [](const QUrl &url) { return url.isLocalFile(); });
}

} // namespace

// Parented to the field, so the filter is deleted along with it.
PictureDrop::PictureDrop(QTextEdit *field, std::function<void(const QStringList &paths)> dropped)
    : QObject(field)
    , m_dropped(std::move(dropped))
{
    field->setAcceptDrops(true);
    // A text field takes drags through its viewport.
    field->viewport()->installEventFilter(this);
}

QStringList PictureDrop::picturePaths(const QMimeData &data)
{
    QStringList paths;
    for (const QUrl &url : data.urls()) {
        if (url.isLocalFile() && FileTypes1::isPicture(url.toLocalFile()))
            paths << url.toLocalFile();
    }
    return paths;
}

bool PictureDrop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto *drop = static_cast<QDropEvent *>(event);
    // Returning false leaves text and other non-file drags to the field's own handling.
    if (!drop->mimeData() || !carriesFiles(*drop->mimeData()))
        return false;
    const QStringList paths = picturePaths(*drop->mimeData());
    // Consumed so the field never inserts the paths of non-picture files. A drag that mixes
    // pictures with other files is still accepted and passes only the pictures on.
    if (paths.isEmpty()) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        m_dropped(paths);
    return true;
}
