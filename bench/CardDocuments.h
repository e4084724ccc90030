#pragma once

#include "card/CardDB.h"
#include "card/CardPage.h"

#include <QString>

#include <QStringList>

#include <functional>

// The documents folder of the card benchmarks, built the same on every run:
// kDocuments card documents of kPages pages each, in ten folders of 100.
// Each page is an event of the past ten years, most of them done, with a
// styled body, and now and then a memo marked for the reminder; a benchmark
// may add to each page (its number k over the whole folder) what it times.
namespace CardDocuments {

constexpr int kDocuments = 1000;
constexpr int kPages = 50;

using PageExtra = std::function<void(CardPage &page, int k)>;

// Sets card up as a new document and takes its one page away: the page
// returned is the blank page to copy for each page the benchmark adds.
CardPage startEmpty(CardDB &card);

bool write(const QString &documents, const PageExtra &extra = {});

// The floor of the benchmarks that walk the folder: reads each of files once.
void readEach(const QStringList &files);

} // namespace CardDocuments
