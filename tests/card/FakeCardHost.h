#pragma once

#include "card/CardHost.h"

#include <QList>
#include <QStringList>

// The card window as a card document sees it, scripted by the test.
class FakeCardHost : public CardHost
{
public:
    QList<qint32> rows;
    QList<qint32> userOrder; // the rows restoreUserOrder() puts back; empty = keep rows
    bool detailsOpen = false;
    bool modified = false;
    QStringList titles;
    QStringList created;

    QObject *window() override { return nullptr; }
    void setModifiedMark(bool changed) override { modified = changed; }
    QList<qint32> pageRows() override { return rows; }
    void restoreUserOrder() override
    {
        if (!userOrder.isEmpty())
            rows = userOrder;
    }
    bool dateDetailsOpen() const override { return detailsOpen; }
    void setTitle(const QString &title) override { titles << title; }
    void fileCreated(const QString &path) override { created << path; }
};
