/*
 * Sets up a board's settings lists with their fixed sizes and default values. It passes the
 * changed flag, errors and cautions on to the board's host when it has one.
 */
#include "BoardDB.h"

#include "board/BoardHost.h"
#include "board/RecordArrays.h"
#include "shared/GlobalsCaution.h"

// Each list is one longer than its highest index: pPref has 101 entries for indexes 0..100. The
// three item lists start with only the unused slot 0.
BoardDB::BoardDB()
    : pRItem(1)
    , pPref(101, 0)
    , pPrefS(QList<QString>(21))
    , pPref2(21, 0)
    , pPrefS2(QList<QString>(21))
    , pPref3(51, 0)
    , pPrefS3(QList<QString>(21))
    , pHday(1)
    , pCItem(1)
    , pPItem(1)
{
}

BoardDB::~BoardDB()
{
    RecordArrays::keep(pRItem);
}

void BoardDB::InitPref()
{
    pHmax = 0;
    // Only entries 0..50 are reset, and 51..100 keep their values.
    for (int i = 0; i <= 50; ++i)
        pPref[i] = 0;
    const std::pair<int, qint32> defaults[] = {
        {31, 0xFF0000}, {32, 0x000000}, {33, 0x99CCFF}, {34, 0xFF0000}, {35, 0x000000},
        {36, 0xFFFFC6}, {37, 0xC6FFFF}, {38, 0xFFFF66}, {47, 12},       {50, 9}};
    for (const auto &[index, value] : defaults)
        pPref[index] = value;
    pPrefS[0] = QStringLiteral("osaka");
    pPrefS[1] = QStringLiteral("osaka");
    pPrefS[2] = QString();
}

void BoardDB::InitPref2()
{
    pPref2[0] = 20;
    for (int i = 1; i <= 8; ++i)
        pPref2[i] = 0;
    pPref2[20] = 0;
    pPrefS2[0] = QStringLiteral("20");
    pPrefS2[1] = QStringLiteral("140,1*,0,0,0");
    pPrefS2[20] = QString();
}

void BoardDB::InitPref3()
{
    // Indexes 0..13 take these defaults, and 14..49 are left as they are.
    const qint32 defaults[] = {50, 1, 1, 200, 0, 0, 2, 90, 0, 0, 12, 0, 0, 1};
    for (int i = 0; i < 14; ++i)
        pPref3[i] = defaults[i];
    pPref3[50] = 0;
    pPrefS3[0] = QStringLiteral("20");
    pPrefS3[1] = QStringLiteral("Hiragino Kaku Gothic Pro");
    pPrefS3[20] = QString();
}

void BoardDB::wChanged(bool changed)
{
    pChanged = changed;
    // Without a window, when pBwin is null, only the flag changes.
    if (pBwin)
        pBwin->setModifiedMark(changed);
}

bool BoardDB::fail(const QString &error)
{
    m_error = error;
    return false;
}

void BoardDB::caution(const QString &message) const
{
    Globals::gCautionDlg1(pBwin ? pBwin->window() : nullptr, message);
}
