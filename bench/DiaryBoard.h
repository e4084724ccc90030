#pragma once

#include "board/BoardDB.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The boards the benchmarks time, built the same on every run.

// One run of a style string: bold, italic, underline, size, colour, font and text.
void appendRun(QByteArray &style, bool bold, qint16 size, quint32 rgb, const QByteArray &font, const QString &text);
// The style data of runs starting at the given byte offsets.
QByteArray styleData(const QList<quint32> &starts);
// A board with its default settings and no records.
BoardDB emptyBoard();
// Appends record as the head of its day's chain.
void addRecord(BoardDB &board, DayRecord record);
// A realistic 25-year diary: one styled Japanese record of 200 to 600
// characters on each day from 1995 to 2019.
BoardDB diaryBoard();
