#pragma once

#include "shared/Globals.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <span>

// The read-only data files shipped with the program, read at start-up into
// the shared tables. Every file is optional: a missing one leaves its table
// as it was, a short or damaged one is read as far as it is sound, and no
// value from a file reaches a cell outside its table or outside its field.
class DataFiles
{
public:
    static constexpr int kDayRows = 25;     // 1995 to 2019
    static constexpr int kDayColumns = 372; // 12 months of 31 day slots
    static constexpr int kNdbDays = 397;
    static constexpr int kEventDays = 366;

    // Names of the national holidays 1 to 19; entries 0 and 20 are left alone.
    static void initHoldayName(std::span<QString> names);

    // "days": the day-flag words of rows 0 to 24, then the fixed holidays.
    static void openDays(const QString &path, Globals::DayFlagTable &table);

    // "ckid": replaces the categories when the file holds any; the count of
    // offered categories leaves out the file's last name, a spare.
    static void openCkid(const QString &path, QStringList &categories, qint32 &count);

    // "btag": the tags and their pictures ("btag.129.png", … beside it).
    // Returns whether the file was read (the tag flag).
    static bool openBtag(const QString &path, QList<Globals::Tag> &tags);

    // "almanacDB": the version, the item names (0 = "なし") and the almanac
    // field of the day-flag words. Returns whether the file was read.
    static bool openADB(const QString &path, QString &version, QStringList &names, Globals::DayFlagTable &table);

    // "anniversaryDB": texts 1 to 397 and the weekday-rule texts appended to rules.
    static bool openNDB(const QString &path, QString &version, std::span<QString> days, QStringList &rules);

    // "historyDB" and "foreignDB": texts 1 to 366.
    static bool openEventDB(const QString &path, QString &version, std::span<QString> days);

    // The same on the shared tables, each file taken from the data folder.
    static void InitHoldayName();
    static void OpenDays();
    static void OpenCkid();
    static void OpenBtag();
    static void OpenADB();
    static void OpenNDB();
    static void OpenHDB();
    static void OpenFDB();
};
