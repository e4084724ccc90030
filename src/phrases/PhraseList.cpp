#include "phrases/PhraseList.h"

#include "phrases/PhraseEdit.h"
#include "phrases/PhraseFile.h"
#include "platform/BinaryStream.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

PhraseList::PhraseList(QObject *parent)
    : QAbstractTableModel(parent)
{
    m_undo.setUndoLimit(1);
}

void PhraseList::open(const QString &path)
{
    const PhraseFile::Contents contents = PhraseFile::read(path);
    beginResetModel();
    m_rows = contents.rows;
    m_path = path;
    m_damaged = contents.damaged;
    m_keepOriginal = contents.damaged || contents.converted;
    m_pending = !QFile::exists(path);
    endResetModel();
    m_undo.clear();
}

void PhraseList::moveTo(const QString &path)
{
    m_path = path;
    // The file of another list is not the original of this one.
    m_keepOriginal = false;
    save();
}

bool PhraseList::writePending()
{
    if (m_pending)
        save();
    return !m_pending;
}

QString PhraseList::firstLine(const QString &phrase)
{
    return phrase.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('\r'), 0, 0);
}

void PhraseList::AddSmsg(qint32 index, const QString &phrase, const QString &tag, bool noUndo)
{
    if (index < 0 || index > ListCount())
        return;
    // The rows hold what the file will hold.
    const Phrase row = PhraseFile::storable({firstLine(phrase), tag});
    if (!noUndo)
        m_undo.push(new PhraseEdit(*this, index, std::make_optional(row)));
    else if (index == ListCount())
        insertPhrase(index, row);
    else
        replacePhrase(index, row);
}

void PhraseList::RemoveRow(qint32 index, bool noUndo)
{
    if (index < 0 || index >= ListCount())
        return;
    if (noUndo)
        removePhrase(index);
    else
        m_undo.push(new PhraseEdit(*this, index, std::nullopt));
}

void PhraseList::insertPhrase(qint32 row, const Phrase &phrase)
{
    if (row < 0 || row > ListCount())
        return;
    beginInsertRows({}, row, row);
    m_rows.insert(row, phrase);
    endInsertRows();
    save();
}

void PhraseList::replacePhrase(qint32 row, const Phrase &phrase)
{
    if (row < 0 || row >= ListCount())
        return;
    m_rows[row] = phrase;
    emit dataChanged(index(row, 0), index(row, 1));
    save();
}

void PhraseList::removePhrase(qint32 row)
{
    if (row < 0 || row >= ListCount())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    save();
}

QString PhraseList::freeAsideName() const
{
    QString aside = m_path + QStringLiteral(".orig");
    for (int n = 2; QFile::exists(aside); ++n)
        aside = m_path + QStringLiteral(".orig") + QString::number(n);
    return aside;
}

bool PhraseList::keepOriginalAs(const QString &aside) const
{
    // A second name for the original (the file itself where the list is a
    // link to it) costs no bytes and needs no read of it; where the disk has
    // no second names, a copy is kept instead.
    if (::linkat(AT_FDCWD, QFile::encodeName(m_path).constData(), AT_FDCWD, QFile::encodeName(aside).constData(),
                 AT_SYMLINK_FOLLOW)
        == 0)
        return true;
    QFile original(m_path);
    if (!original.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = original.readAll();
    return original.error() == QFileDevice::NoError && BinaryStream(bytes).saveToFile(aside);
}

void PhraseList::save()
{
    if (m_path.isEmpty())
        return;
    // What was not read as it stands is not written over: a damaged file,
    // or one whose encoding was guessed, stays beside the list. It is kept
    // under its new name before the list is written, and the list replaces
    // it only once complete: a save that fails leaves it where it was.
    QString aside;
    if (m_keepOriginal && QFile::exists(m_path)) {
        aside = freeAsideName();
        if (!keepOriginalAs(aside)) {
            m_pending = true;
            emit saveFailed(m_path);
            return;
        }
    }
    if (!PhraseFile::write(m_path, m_rows)) {
        if (!aside.isEmpty())
            QFile::remove(aside);
        m_pending = true;
        emit saveFailed(m_path);
        return;
    }
    m_keepOriginal = false;
    m_pending = false;
}

int PhraseList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PhraseList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PhraseList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return {};
    const Phrase &row = m_rows.at(index.row());
    return index.column() == 0 ? row.phrase : row.tag;
}

QVariant PhraseList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("短文") : QStringLiteral("タグ");
}
