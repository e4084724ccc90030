#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the card editor shows, as plain values: the window reads its controls
// into this struct and the change test and the commit work on it alone.
struct CardEditorValues {
    qint32 kind = 0;      // 0 event, 1 memo, 2 link
    qint32 category = 0;
    qint32 year = 0;
    qint32 month = 1;
    qint32 day = 1;       // 1..31, or a weekday-in-month code 33..44
    qint32 weekday = 0;
    bool done = false;
    qint32 repeat = 0;
    bool pause = false;
    bool shiftChecked = false;
    QString shiftText;
    bool noticeChecked = false;
    QString noticeText;
    bool reminder = false;
    QString launch;       // the open-with program now, and as the page held it
    QString launchInit;
    QString link;         // the link path now, and as the page held it
    QString linkInit;
    QString heading;
    QString created;
    QString modified;
    QStringList keywords;

    // The body area in use: its text (lines ending in CR) and its style
    // string, now and as they stood right after the page was shown (a codec
    // may give back an equal body in another form).
    QString bodyText;
    QString bodyTextShown;
    QByteArray bodyStyle;
    QByteArray bodyStyleShown;
    // What a page stores of the body: the styled area's style string and its
    // style data.
    QByteArray styledBody;
    QByteArray styleData;
};
