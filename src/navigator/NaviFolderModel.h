#pragma once

#include "navigator/NaviKindFilter.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QIcon>

#include <memory>
#include <vector>

// The navigator's tree of the documents folder: row 0 is the documents
// folder; a folder's entries are read from disk only when its row is
// expanded, and dropped when it is collapsed. Rows are in name order, folders
// and files mixed. A link shows as the item it leads to (its path, kind and
// date), under the link's own name; a link to a folder shown above it in its
// own chain of rows is a row that does not expand, so that each folder is
// listed at most once per chain. Columns: name,
// modification date, absolute path (folders end in "/"), and the folder depth
// ("1" for the documents folder, "0" for a file).
class NaviFolderModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { NameColumn = 0, DateColumn = 1, PathColumn = 2, KindColumn = 3, ColumnCount = 4 };
    // What a row is: FolderRow, or a file's NaviKindFilter::FileKind.
    static constexpr int FolderRow = 0;
    static constexpr int RowKindRole = Qt::UserRole + 1;

    explicit NaviFolderModel(QObject *parent = nullptr);
    ~NaviFolderModel() override;

    // The documents folder and the backup and unused folders below it (each
    // absolute and ending in "/"; empty for none). Lists the documents folder;
    // when it is the one listed already, each folder that was listed and
    // still is one is listed again.
    void setFolders(const QString &documents, const QString &backup, const QString &unused);
    QString documentsFolder() const { return m_documents; }
    // Changes the kind filter; the documents folder is listed afresh and every
    // folder below it comes back collapsed.
    void setFilter(NaviKindFilter::Entry entry);
    NaviKindFilter::Entry filter() const { return m_filter.entry(); }
    // The pictures of the rows, by row kind.
    void setPictures(const QHash<int, QIcon> &pictures);

    QModelIndex rootRow() const;
    // Lists a folder row's entries below it; nothing when already listed.
    void expand(const QModelIndex &folder);
    // Drops a folder row's entries.
    void collapse(const QModelIndex &folder);
    bool isListed(const QModelIndex &folder) const;
    // The listed folder rows, from the top.
    QModelIndexList listedFolders() const;
    // Reads everything anew, listing again each folder that was listed and
    // still is one.
    void refresh();
    // The file at path was written: its rows, and those of the folder it
    // lies in, show their modification dates as they are now.
    void refreshDates(const QString &path);

    // The first row from the top whose path is path; invalid when none.
    QModelIndex indexOf(const QString &path) const;
    QString pathOf(const QModelIndex &index) const;
    bool isFolder(const QModelIndex &index) const;
    int rowKind(const QModelIndex &index) const;

    // A modification date as the list shows it: 2008-03-05  09:07.
    static QString dateText(const QDateTime &date);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Dragging a row onto a folder row asks for a move; the model itself
    // changes nothing.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    void moveRequested(const QString &source, const QString &folder);

private:
    struct Node;

    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOfNode(const Node *node, int column = 0) const;
    // The rows for the folder's entries, in name order.
    std::vector<std::unique_ptr<Node>> readFolder(const Node &folder) const;
    std::unique_ptr<Node> makeRow(const QFileInfo &entry, int depth) const;
    bool isLeftOut(const QString &folderPath) const;
    // A folder row that is not one of the rows it lies below.
    static bool isExpandable(const Node &node);
    void relist(Node &folder, const QSet<QString> &listed);
    // refreshDates() of the rows below node.
    void refreshDatesBelow(Node &node, const QString &file, const QString &folder);
    void rebuildRoot();
    template <typename Visit>
    void walk(const Node &node, Visit &visit) const;

    QString m_documents;
    QString m_backup;
    QString m_unused;
    NaviKindFilter m_filter;
    QHash<int, QIcon> m_pictures;
    // The invisible top, whose one child is the documents folder's row.
    std::unique_ptr<Node> m_top;
};
