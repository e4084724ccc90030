/*
 * Flattens keyword text to one trimmed line and checks a row rename against the other names.
 */
#include "search/KeywordText.h"

QString KeywordText::clean(const QString &text)
{
    QString flat = text;
    for (QChar &c : flat) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return flat.trimmed();
}

KeywordText::Check KeywordText::checkRename(const QStringList &names, int row, const QString &text)
{
    // Whitespace-only input cleans to empty and is refused.
    const QString keyword = clean(text);
    if (keyword.isEmpty())
        return Check::Empty;
    // The cleaned text is compared, so "  a\t" matches another row "a". The renamed row itself is
    // skipped, so keeping a row's name is Ok.
    for (int i = 0; i < names.size(); ++i) {
        if (i != row && names.at(i) == keyword)
            return Check::Duplicate;
    }
    return Check::Ok;
}
