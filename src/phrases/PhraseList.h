#pragma once

#include "phrases/Phrase.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QUndoStack>

// The rows of the open phrase list, kept in their file: every change is
// written at once, so that no phrase is lost. Column 0 shows the phrase,
// column 1 its tag. The last change made through AddSmsg or RemoveRow can be
// undone, and an undone change redone: one step each way.
class PhraseList : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit PhraseList(QObject *parent = nullptr);

    // Reads the list from path (a missing or damaged file is an empty list)
    // and forgets the undo history. Later changes are written to path.
    void open(const QString &path);
    // Makes path the list's file, keeping the rows, and writes them there.
    void moveTo(const QString &path);
    // Writes the list when its file does not hold it yet: it was missing at
    // the opening, or the last write failed. True when the file holds the list.
    bool writePending();
    const QString &path() const { return m_path; }
    // Whether the file was there but could not be read. Before the list is
    // first written over a file that could not be read, or that had to be
    // converted from Mac Japanese, the file is kept beside as "<file>.orig"
    // (or ".orig2" and so on, when that name is taken).
    bool damaged() const { return m_damaged; }

    const QList<Phrase> &rows() const { return m_rows; }
    qint32 ListCount() const { return qint32(m_rows.size()); }

    // The phrase cut before its first line feed, then before its first
    // carriage return.
    static QString firstLine(const QString &phrase);
    // Puts (phrase cut to its first line, tag) at index, as the file will
    // hold it (PhraseFile::storable): an index equal to
    // the row count appends a row, any other index of a row replaces that
    // row; an index outside the rows does nothing. Unless noUndo, the step
    // goes onto the undo stack.
    void AddSmsg(qint32 index, const QString &phrase, const QString &tag, bool noUndo);
    // Removes the row at index (an index outside the rows does nothing);
    // unless noUndo, the step goes onto the undo stack.
    void RemoveRow(qint32 index, bool noUndo);

    // The steps that the undo history replays; each writes the file.
    void insertPhrase(qint32 row, const Phrase &phrase);
    void replacePhrase(qint32 row, const Phrase &phrase);
    void removePhrase(qint32 row);

    QUndoStack &undoStack() { return m_undo; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // Writing the list to its file failed; the rows in memory are kept.
    void saveFailed(const QString &path);

private:
    void save();
    // The first name not yet taken of those an original is kept under.
    QString freeAsideName() const;
    // Keeps the list's original file under aside as well.
    bool keepOriginalAs(const QString &aside) const;

    QList<Phrase> m_rows;
    QString m_path;
    bool m_damaged = false;
    bool m_keepOriginal = false;
    bool m_pending = false;
    QUndoStack m_undo;
};
