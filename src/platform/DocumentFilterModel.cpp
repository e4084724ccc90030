/*
 * Hides the files of a QFileSystemModel that the given test rejects, while always keeping folders;
 * setActive switches this on or off and refilters at once.
 */
#include "DocumentFilterModel.h"

#include <QFileSystemModel>

DocumentFilterModel::DocumentFilterModel(std::function<bool(const QString &)> isDocument, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_isDocument(std::move(isDocument))
{
}

void DocumentFilterModel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    invalidateFilter();
}

bool DocumentFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    // A source that is not a QFileSystemModel has no paths to test, so every row passes.
    if (!m_active || !files)
        return true;
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    return files->isDir(index) || m_isDocument(files->filePath(index));
}
