/*
 * A Qt item model that shows one documents folder as a tree of rows which is read from disk only
 * as far as it is opened. Nodes own their children through unique_ptr under an unshown top node,
 * which holds the documents folder as its one row when that folder exists. setFolders, setFilter
 * and refresh rebuild the tree inside a model reset; refresh, and setFolders when the documents
 * folder stays the same, reopen the folders that were open, matched by path. Other folders are
 * read when expanded or fetched. A drop on a folder emits moveRequested and changes nothing
 * itself.
 */
#include "navigator/NaviFolderModel.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSet>

#include <optional>

#include <sys/stat.h>

namespace {

// Drag format: the payload is one row's path as UTF-8, and only data in this format may be
// dropped.
const QString kRowMime = QStringLiteral("application/x-quorvane-navigator-row");

// An empty path stays empty, so "no folder" never matches a real one; other paths get one cleaned
// folder form, so row paths compare as plain strings.
QString cleanFolder(const QString &path)
{
    return path.isEmpty() ? QString() : AppPaths::asFolder(QDir::cleanPath(path));
}

// A folder as the file system knows it: device and inode.
using FolderId = std::pair<quint64, quint64>;

// Where a folder path leads; none when it leads nowhere.
std::optional<FolderId> folderIdOf(const QString &path)
{
    struct stat status;
    // stat follows links, so a link and its target give the same id; a failed stat gives none, and
    // such a folder never counts as repeating.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FolderId{quint64(status.st_dev), quint64(status.st_ino)};
}

} // namespace

struct NaviFolderModel::Node {
    QString name;
    QString path;
    QDateTime modified;
    // Folders count levels: the root row is 1, each folder one more than the folder it lies in.
    int depth = 0; // 0 for a file
    int kind = FolderRow;
    // True once the children have been read, even when none were found.
    bool listed = false;
    std::optional<FolderId> id; // folders only
    // The folder is one of the rows it lies below (reached through a link):
    // its row is never expanded, so that no chain of rows goes round.
    bool repeats = false;
    // Not owning: set by rebuildRoot and readFolder to the node that owns this one.
    Node *parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    // Linear search among the siblings; the top node, and a node not found among them, give 0.
    int row() const
    {
        if (!parent)
            return 0;
        for (size_t i = 0; i < parent->children.size(); ++i) {
            if (parent->children[i].get() == this)
                return int(i);
        }
        return 0;
    }
};

NaviFolderModel::NaviFolderModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_top(std::make_unique<Node>())
{
}

NaviFolderModel::~NaviFolderModel() = default;

QString NaviFolderModel::dateText(const QDateTime &date)
{
    return date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd  HH:mm"));
}

void NaviFolderModel::setFolders(const QString &documents, const QString &backup, const QString &unused)
{
    QSet<QString> listed;
    // Open folders are remembered only while the documents folder is unchanged; a new folder
    // starts with just its root row read.
    if (cleanFolder(documents) == m_documents) {
        for (const QModelIndex &folder : listedFolders())
            listed.insert(pathOf(folder));
    }
    m_documents = cleanFolder(documents);
    m_backup = cleanFolder(backup);
    m_unused = cleanFolder(unused);
    beginResetModel();
    rebuildRoot();
    // relist starts below the root row, whose entries rebuildRoot has already read.
    if (!listed.isEmpty() && !m_top->children.empty())
        relist(*m_top->children.front(), listed);
    endResetModel();
}

void NaviFolderModel::setFilter(NaviKindFilter::Entry entry)
{
    m_filter.setEntry(entry);
    beginResetModel();
    rebuildRoot();
    endResetModel();
}

void NaviFolderModel::setPictures(const QHash<int, QIcon> &pictures)
{
    m_pictures = pictures;
    // Only the root row's first cell is announced as changed.
    if (rowCount() > 0)
        emit dataChanged(rootRow(), rootRow());
}

void NaviFolderModel::rebuildRoot()
{
    // Dropping the old tree leaves every index into it dangling, so each caller wraps this in a
    // model reset.
    m_top->children.clear();
    if (m_documents.isEmpty() || !QFileInfo(m_documents).isDir())
        return;
    auto root = std::make_unique<Node>();
    const QFileInfo info(m_documents);
    root->name = QDir(m_documents).dirName();
    root->path = m_documents;
    root->modified = info.lastModified();
    root->depth = 1;
    root->id = folderIdOf(m_documents);
    root->parent = m_top.get();
    root->children = readFolder(*root);
    // The root row is read at once and marked listed, so it never waits for a fetch.
    root->listed = true;
    m_top->children.push_back(std::move(root));
}

bool NaviFolderModel::isLeftOut(const QString &folderPath) const
{
    // When the filter lists everything, the backup and unused folders show too.
    if (m_filter.listsEverything())
        return false;
    return (!m_unused.isEmpty() && folderPath == m_unused) || (!m_backup.isEmpty() && folderPath == m_backup);
}

std::unique_ptr<NaviFolderModel::Node> NaviFolderModel::makeRow(const QFileInfo &entry, int depth) const
{
    // A link shows as the item it points to, with that item's path, under
    // its own name: two rows of one folder never look alike.
    const QFileInfo item = entry.isSymLink() ? QFileInfo(entry.symLinkTarget()) : entry;
    // A broken link or an entry gone since the listing gives no row.
    if (!item.exists())
        return nullptr;
    auto node = std::make_unique<Node>();
    node->name = entry.fileName();
    node->modified = item.lastModified();
    // A folder whose name starts with a dot is handled as a file below, where the filter decides
    // on its path.
    const bool visible = !item.fileName().startsWith(QLatin1Char('.'));
    if (item.isDir() && visible) {
        node->path = cleanFolder(item.absoluteFilePath());
        if (isLeftOut(node->path))
            return nullptr;
        // Example: a folder inside the root row (depth 1) gets depth 2.
        node->depth = depth + 1;
        node->id = folderIdOf(node->path);
        return node;
    }
    // Files keep depth 0 and take their kind from the filter; NotListed means no row.
    node->path = QDir::cleanPath(item.absoluteFilePath());
    node->kind = m_filter.kindOf(node->path);
    return node->kind == NaviKindFilter::NotListed ? nullptr : std::move(node);
}

std::vector<std::unique_ptr<NaviFolderModel::Node>> NaviFolderModel::readFolder(const Node &folder) const
{
    std::vector<std::unique_ptr<Node>> rows;
    const QFileInfoList entries = QDir(folder.path).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    rows.reserve(entries.size());
    // The ids of this folder and of each folder above it: a child with one of these ids, such as a
    // link back to the documents folder, is marked as repeating and is shown without contents.
    QSet<FolderId> chain;
    for (const Node *above = &folder; above; above = above->parent) {
        if (above->id)
            chain.insert(*above->id);
    }
    for (const QFileInfo &entry : entries) {
        if (auto row = makeRow(entry, folder.depth)) {
            // readFolder is const, yet each row needs a pointer to the folder, which the tree
            // still owns.
            row->parent = const_cast<Node *>(&folder);
            row->repeats = row->id && chain.contains(*row->id);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

NaviFolderModel::Node *NaviFolderModel::nodeOf(const QModelIndex &index) const
{
    // An invalid index stands for the top node, as Qt's invisible root.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_top.get();
}

QModelIndex NaviFolderModel::indexOfNode(const Node *node, int column) const
{
    // A null node (indexOf finding nothing) and the top node both give an invalid index.
    if (!node || node == m_top.get())
        return {};
    return createIndex(node->row(), column, const_cast<Node *>(node));
}

QModelIndex NaviFolderModel::rootRow() const
{
    return index(0, 0);
}

void NaviFolderModel::expand(const QModelIndex &folder)
{
    Node *node = nodeOf(folder);
    // Files, repeating folders and folders already read are left as they are.
    if (!folder.isValid() || !isExpandable(*node) || node->listed)
        return;
    auto rows = readFolder(*node);
    // Marked read even when empty, so the folder is not read again and hasChildren then reports no
    // children.
    node->listed = true;
    if (rows.empty())
        return;
    const QModelIndex parent = indexOfNode(node);
    beginInsertRows(parent, 0, int(rows.size()) - 1);
    node->children = std::move(rows);
    endInsertRows();
}

void NaviFolderModel::collapse(const QModelIndex &folder)
{
    Node *node = nodeOf(folder);
    if (!folder.isValid() || !node->listed)
        return;
    // Children are dropped, so the next expand reads the folder from disk again.
    node->listed = false;
    if (node->children.empty())
        return;
    beginRemoveRows(indexOfNode(node), 0, int(node->children.size()) - 1);
    node->children.clear();
    endRemoveRows();
}

bool NaviFolderModel::isExpandable(const Node &node)
{
    return node.kind == FolderRow && !node.repeats;
}

bool NaviFolderModel::isListed(const QModelIndex &folder) const
{
    return folder.isValid() && nodeOf(folder)->listed;
}

template <typename Visit>
void NaviFolderModel::walk(const Node &node, Visit &visit) const
{
    // Preorder. A false from visit ends the loop at that level only; the level above then visits
    // its next child, so a visit that keeps returning false, as in indexOf after a match, ends the
    // whole walk.
    for (const auto &child : node.children) {
        if (!visit(*child))
            return;
        walk(*child, visit);
    }
}

QModelIndexList NaviFolderModel::listedFolders() const
{
    QModelIndexList folders;
    // The root row is always among these while it exists, since it is read when built.
    auto note = [&](const Node &node) {
        if (node.listed)
            folders << indexOfNode(&node);
        return true;
    };
    walk(*m_top, note);
    return folders;
}

void NaviFolderModel::relist(Node &folder, const QSet<QString> &listed)
{
    for (const auto &child : folder.children) {
        // A folder is reopened only if it was open before, is still a folder on disk and is not
        // repeating; recursion goes only through reopened folders, so one remembered inside a
        // now-closed folder stays closed.
        if (!isExpandable(*child) || !listed.contains(child->path) || !QFileInfo(child->path).isDir())
            continue;
        child->children = readFolder(*child);
        child->listed = true;
        relist(*child, listed);
    }
}

void NaviFolderModel::refresh()
{
    // Paths are taken before the reset, since every index dies with the old tree.
    QSet<QString> listed;
    for (const QModelIndex &folder : listedFolders())
        listed.insert(pathOf(folder));
    beginResetModel();
    rebuildRoot();
    if (!m_top->children.empty())
        relist(*m_top->children.front(), listed);
    endResetModel();
}

void NaviFolderModel::refreshDates(const QString &path)
{
    // A save writes beside the file and renames the copy over it, which
    // changes the folder's date too.
    const QString file = QDir::cleanPath(path);
    // The file's folder in the same cleaned form as the rows' folder paths.
    refreshDatesBelow(*m_top, file, cleanFolder(QFileInfo(file).absolutePath()));
}

void NaviFolderModel::refreshDatesBelow(Node &node, const QString &file, const QString &folder)
{
    // Only the rows on the way down to the folder are looked into: the
    // folder's path starts with the path of each folder it lies in.
    for (const auto &child : node.children) {
        // Only a date that differs is announced, and only for the date cell.
        if (child->path == file || child->path == folder) {
            const QDateTime modified = QFileInfo(child->path).lastModified();
            if (modified != child->modified) {
                child->modified = modified;
                const QModelIndex cell = indexOfNode(child.get(), DateColumn);
                emit dataChanged(cell, cell, {Qt::DisplayRole});
            }
        }
        if (child->listed && folder.startsWith(child->path))
            refreshDatesBelow(*child, file, folder);
    }
}

QModelIndex NaviFolderModel::indexOf(const QString &path) const
{
    const Node *found = nullptr;
    auto match = [&](const Node &node) {
        // Links give their target's path, so two rows may share a path; the first in preorder is
        // returned.
        if (node.path == path)
            found = &node;
        return !found;
    };
    walk(*m_top, match);
    return indexOfNode(found);
}

QString NaviFolderModel::pathOf(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index)->path : QString();
}

bool NaviFolderModel::isFolder(const QModelIndex &index) const
{
    return index.isValid() && nodeOf(index)->kind == FolderRow;
}

int NaviFolderModel::rowKind(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index)->kind : -1;
}

QModelIndex NaviFolderModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    // A row or column out of range gives an invalid index.
    if (row < 0 || column < 0 || column >= ColumnCount || row >= int(node->children.size()))
        return {};
    return createIndex(row, column, node->children[size_t(row)].get());
}

QModelIndex NaviFolderModel::parent(const QModelIndex &child) const
{
    // The root row's parent is the top node, which maps to an invalid index.
    return child.isValid() ? indexOfNode(nodeOf(child)->parent) : QModelIndex();
}

int NaviFolderModel::rowCount(const QModelIndex &parent) const
{
    // Only the first column has children.
    if (parent.column() > 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int NaviFolderModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

bool NaviFolderModel::hasChildren(const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    if (!parent.isValid())
        return !node->children.empty();
    // An unread folder may hold entries: it shows its disclosure mark.
    return parent.column() == 0 && isExpandable(*node) && (!node->listed || !node->children.empty());
}

bool NaviFolderModel::canFetchMore(const QModelIndex &parent) const
{
    return parent.isValid() && isExpandable(*nodeOf(parent)) && !nodeOf(parent)->listed;
}

void NaviFolderModel::fetchMore(const QModelIndex &parent)
{
    // A fetch asked for on any column reads through the first column's index, which expand uses
    // for the insert.
    expand(parent.siblingAtColumn(0));
}

QVariant NaviFolderModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node *node = nodeOf(index);
    if (role == RowKindRole)
        return node->kind;
    if (role == Qt::DecorationRole && index.column() == NameColumn)
        return m_pictures.value(node->kind);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case NameColumn:
        // The name cell's tooltip is the full path.
        return role == Qt::ToolTipRole ? node->path : node->name;
    case DateColumn:
        return dateText(node->modified);
    case PathColumn:
        return node->path;
    default:
        // Any other column shows the depth as text: 0 for files.
        return QString::number(node->depth);
    }
}

QVariant NaviFolderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList headings = {QStringLiteral("名前"), QStringLiteral("修正日"), QStringLiteral("パス"),
                                         QStringLiteral("種別")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // A section past the list gives an empty string.
    return headings.value(section);
}

Qt::ItemFlags NaviFolderModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    if (!index.isValid())
        return flags;
    // Every row but the root row can be dragged.
    if (index != rootRow().siblingAtColumn(index.column()))
        flags |= Qt::ItemIsDragEnabled;
    if (isFolder(index))
        flags |= Qt::ItemIsDropEnabled;
    return flags;
}

QStringList NaviFolderModel::mimeTypes() const
{
    return {kRowMime};
}

QMimeData *NaviFolderModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    // Only the first index's path is carried, however many rows are selected.
    data->setData(kRowMime, pathOf(indexes.first()).toUtf8());
    return data;
}

Qt::DropActions NaviFolderModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions NaviFolderModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

bool NaviFolderModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                      const QModelIndex &parent) const
{
    // Only a drop on a folder row itself moves; one between rows does not.
    // The view keeps a row from being dropped on itself; a drop on a link
    // that leads back to the dragged folder is refused by the move, which
    // says why.
    return data && data->hasFormat(kRowMime) && row < 0 && isFolder(parent);
}

bool NaviFolderModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                   const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // The receiver does the move and reports a refused one.
    emit moveRequested(QString::fromUtf8(data->data(kRowMime)), pathOf(parent));
    // The view removes nothing: the list is read again once the move is done.
    return false;
}
