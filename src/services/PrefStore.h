#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <span>

// The defaults of the numeric and string preferences and the built-in event
// categories.
class PrefStore
{
public:
    static constexpr int kNumericCount = 101;
    static constexpr int kStringCount = 41;

    // Stores the defaults of numeric preferences 0 to 73 and 100, string
    // preferences 0 to 21 and 40, and the seven built-in event categories.
    // The other entries keep their values.
    static void initPref(std::span<qint32> pref, std::span<QString> prefS, QStringList &categories);

    // The same on the shared preferences.
    static void InitPref();

    static QStringList builtInCategories();
    static QString defaultColumnWidths() { return QStringLiteral("1*,140,0,0"); }
    static QString defaultPhraseList() { return QStringLiteral("SmsgDefault"); }
};
