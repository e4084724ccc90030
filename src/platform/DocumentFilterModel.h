#pragma once

#include <QSortFilterProxyModel>

#include <functional>

// Lists, of the files of a file chooser's folder, those that a test takes
// for the program's documents, whatever their names (older documents have no
// extension); folders are always listed. While inactive it lists everything.
class DocumentFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit DocumentFilterModel(std::function<bool(const QString &path)> isDocument, QObject *parent = nullptr);

    void setActive(bool active);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    std::function<bool(const QString &)> m_isDocument;
    bool m_active = true;
};
