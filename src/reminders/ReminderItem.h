#pragma once

#include <QString>

#include <optional>

// One card page the user is reminded of.
struct ReminderItem {
    QString fname;             // the card document's file name
    qint32 kind = 0;           // 0 event, 1 memo
    QString text;              // the heading, else the body's plain text
    std::optional<qint32> nday; // events: 0 today, n days past, -n days to come
    QString path;              // the card document, to open it at the card
    qint32 page = 0;           // the card's page in it, from 0
};
