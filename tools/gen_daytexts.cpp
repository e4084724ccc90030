// Writes the almanac's day tables "anniversaryDB", "historyDB" and "foreignDB".
// Usage: gen_daytexts <data sources folder> <output folder> <version text>

#include "common/OutputFiles.h"
#include "tables/DayTexts.h"

#include <QDir>

namespace {

// Loads one source with the given kinds and writes its table stamped with version; a load error is
// reported through fail, a write error just returns false.
bool make(const QDir &in, const QDir &out, const char *source, const char *target, DayTexts::Kinds kinds,
          const QString &version)
{
    DayTexts texts;
    QString error;
    if (!texts.load(in.filePath(QLatin1String(source)), kinds, &error)) {
        // fail's return value is dropped here; main turns false into exit code 1.
        OutputFiles::fail(error);
        return false;
    }
    return OutputFiles::write(out.filePath(QLatin1String(target)), texts.file(version));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return OutputFiles::fail(QStringLiteral("usage: gen_daytexts <sources> <output> <version>"));
    const QDir in(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const QString version = QString::fromUtf8(argv[3]);
    // The && chain stops at the first failure, so later tables are skipped; only anniversaryDB
    // uses WithMonthlyAndRules.
    const bool ok = make(in, out, "anniversary.tsv", "anniversaryDB", DayTexts::Kinds::WithMonthlyAndRules, version)
                    && make(in, out, "history.tsv", "historyDB", DayTexts::Kinds::CalendarDays, version)
                    && make(in, out, "foreign.tsv", "foreignDB", DayTexts::Kinds::CalendarDays, version);
    return ok ? 0 : 1;
}
