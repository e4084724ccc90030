#pragma once

#include <QString>
#include <QStringList>

// The form in which a keyword goes into a card page: the keyword index
// reads keywords line by line and compares them exactly, so a keyword holds
// no line break or TAB and no space at either end.
class KeywordText
{
public:
    // What a rewritten row would be.
    enum class Check { Ok, Empty, Duplicate };

    // text with every line break and TAB turned into a space, trimmed.
    static QString clean(const QString &text);
    // Whether names[row] may become text (cleaned): an empty keyword is
    // refused, one equal to another row's is to be confirmed.
    static Check checkRename(const QStringList &names, int row, const QString &text);
};
