#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// One card page that carries keywords: its document, its position in the
// document's page array (0-based) and its keywords in the page's order.
struct KeywordIndexEntry {
    QString path;
    qint32 page = 0;
    QStringList keywords;
};
