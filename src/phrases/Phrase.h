#pragma once

#include <QString>

// One row of a phrase list: the stock phrase and its tag.
struct Phrase {
    QString phrase;
    QString tag;

    friend bool operator==(const Phrase &, const Phrase &) = default;
};
