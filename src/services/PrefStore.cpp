/*
 * Sets the default preferences. Numeric entries 0 to 73 and 100 are first zeroed, and string
 * entries 0 to 21 and 40 cleared. Tables of non-zero numbers and of a few strings are then laid
 * over them, and the event categories are reset to the built-in list. InitPref does the same on
 * the shared globals.
 */
#include "services/PrefStore.h"

#include "shared/Globals.h"

#include <utility>

namespace {

// Numeric defaults other than 0.
constexpr std::pair<int, qint32> kNumeric[] = {
    {5, 9},  {9, 6},  {10, 1}, {11, 3}, {13, 1},  {15, 1},  {17, 1},  {20, 1},  {21, 1},
    {22, 1}, {30, 7}, {37, 1}, {54, 12}, {55, 8}, {56, 6}, {57, 6}, {68, 1},
};

// These are the last indices reset; numeric entries 74 to 99 and string entries 22 to 39 keep
// their values.
constexpr int kLastNumericDefault = 73;
constexpr int kLastStringDefault = 21;

} // namespace

QStringList PrefStore::builtInCategories()
{
    return {QStringLiteral("未分類"),        QStringLiteral("雑誌発売日"),     QStringLiteral("CD/LD/DVD発売日"),
            QStringLiteral("映画・演劇鑑賞"), QStringLiteral("物品購入"),       QStringLiteral("ミーティング"),
            QStringLiteral("食事")};
}

void PrefStore::initPref(std::span<qint32> pref, std::span<QString> prefS, QStringList &categories)
{
    // Both spans must reach index 100 and index 40, which kNumericCount 101 and kStringCount 41
    // cover.
    Q_ASSERT(pref.size() >= std::size_t(kNumericCount) && prefS.size() >= std::size_t(kStringCount));
    for (int i = 0; i <= kLastNumericDefault; ++i)
        pref[i] = 0;
    pref[100] = 0;
    // This runs after the zeroing so the table wins; for example, pref[54] ends as 12 and pref[0]
    // stays 0.
    for (const auto &[index, value] : kNumeric)
        pref[index] = value;

    for (int i = 0; i <= kLastStringDefault; ++i)
        prefS[i].clear();
    prefS[40].clear();
    const std::pair<int, QString> strings[] = {
        {8, defaultColumnWidths()},
        {10, QStringLiteral("ttxt")},
        {11, QStringLiteral("expl")},
        {13, QStringLiteral("Quorvane Data")},
        {21, defaultPhraseList()},
    };
    for (const auto &[index, value] : strings)
        prefS[index] = value;

    categories = builtInCategories();
}

void PrefStore::InitPref()
{
    initPref(Globals::gPref, Globals::gPrefS, Globals::gPrefS2);
}
