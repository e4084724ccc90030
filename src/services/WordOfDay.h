#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <span>

// The word of the day from the data file "word": one word chosen at random
// once a day and kept for the day in numeric preferences 34 to 37.
class WordOfDay
{
public:
    // The word's text, a tab and its author, or the welcome text when there
    // is no word file or no word in it.
    static QString openWord(const QString &path, std::span<qint32> pref, const QDate &today);
    // The same on the shared preferences, today and the data folder's file.
    static QString OpenWord();

    static QString welcome() { return QStringLiteral("ようこそQuorvaneへ..."); }
    // The word's text (before the first tab) and its author (between the
    // first and the second tab).
    static QString text(const QString &entry) { return entry.section(QLatin1Char('\t'), 0, 0); }
    static QString author(const QString &entry) { return entry.section(QLatin1Char('\t'), 1, 1); }
};
