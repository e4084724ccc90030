// Writes the pair-coded list files: "ckid" (event categories), "btag" (tags,
// with the pictures of the picture tags as "btag.N.png"), "word" (words of
// the day) and "wizd" (the diary wizard's questions).
// Usage: gen_lists <data sources folder> <output folder>

#include "common/OutputFiles.h"
#include "common/Tsv.h"
#include "tables/PairCodedFile.h"
#include "tables/TagPictures.h"
#include "util/TextEnco.h"

#include <QDir>

#include <algorithm>

namespace {

// The first picture tag takes picture 129, the next 130, and so on.
constexpr int kFirstTagPicture = 129;

// The input and output folders every make step uses.
struct Sources
{
    QDir in;
    QDir out;
};

bool readRecords(const Sources &s, const char *name, QList<Tsv::Record> *records, QString *error)
{
    return Tsv::read(s.in.filePath(QLatin1String(name)), records, error);
}

// A build error gets the list's name as a prefix; a write error only returns false.
bool writeList(const Sources &s, const char *name, const QList<QByteArray> &texts, QString *error)
{
    QByteArray bytes;
    if (!PairCodedFile::build(texts, &bytes, error)) {
        *error = QLatin1String(name) + ": " + *error;
        return false;
    }
    return OutputFiles::write(s.out.filePath(QLatin1String(name)), bytes);
}

bool makeCategories(const Sources &s, QString *error)
{
    QList<Tsv::Record> records;
    if (!readRecords(s, "ckid.tsv", &records, error))
        return false;
    // Each list starts with its own four-letter name as the first text, ahead of the entries.
    QList<QByteArray> texts{"ckid"};
    for (const Tsv::Record &r : records)
        texts << r.fields[0].toUtf8();
    return writeList(s, "ckid", texts, error);
}

bool makeTags(const Sources &s, QString *error)
{
    QList<Tsv::Record> records;
    if (!readRecords(s, "btag.tsv", &records, error))
        return false;
    QList<QByteArray> texts{"btag"};
    // Numbers count only pict records: with text, pict, text, pict the pictures become
    // btag.129.png and btag.130.png.
    int picture = kFirstTagPicture;
    for (const Tsv::Record &r : records) {
        if (r.fields.size() == 2 && r.fields[0] == "pict") {
            const QImage image = TagPictures::draw(r.fields[1]);
            const QString path = s.out.filePath(QStringLiteral("btag.%1.png").arg(picture++));
            // The picture number is spent even when drawing or saving fails, but the run then
            // stops.
            if (image.isNull() || !image.save(path, "PNG")) {
                *error = Tsv::where("btag.tsv", r, QStringLiteral("cannot draw or save the picture"));
                return false;
            }
            // A picture tag still fills one slot of the list, as an empty text.
            texts << QByteArray();
        } else if (r.fields.size() == 2 && r.fields[0] == "text") {
            texts << r.fields[1].toUtf8();
        } else {
            *error = Tsv::where("btag.tsv", r, QStringLiteral("expected \"text\" or \"pict\" and a value"));
            return false;
        }
    }
    return writeList(s, "btag", texts, error);
}

bool makeWords(const Sources &s, QString *error)
{
    QList<Tsv::Record> records;
    if (!readRecords(s, "word.tsv", &records, error))
        return false;
    QList<QByteArray> texts{"word"};
    for (const Tsv::Record &r : records) {
        if (r.fields.size() != 2) {
            *error = Tsv::where("word.tsv", r, QStringLiteral("expected a word and its author"));
            return false;
        }
        // Word and author are joined back into one text, separated by a tab.
        texts << (r.fields[0] + '\t' + r.fields[1]).toUtf8();
    }
    return writeList(s, "word", texts, error);
}

// The wizard's file holds Shift-JIS text.
// False when the text has no Shift-JIS form (the converter then hands the
// bytes back unchanged).
bool toShiftJis(const QString &text, QByteArray *bytes)
{
    const QByteArray utf8 = text.toUtf8();
    *bytes = TextEnco::gEncTextEtc(utf8, "UTF-8", "Shift-JIS");
    // Pure ASCII is accepted without the checks below, since for it unchanged bytes are no sign of
    // failure.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
    // Other text needs changed bytes and an exact round trip back to the same UTF-8.
    return ascii || (*bytes != utf8 && TextEnco::gEncTextEtc(*bytes, "Shift-JIS", "UTF-8") == utf8);
}

// Source lines: "Q <tab> question" starts a question, "A <tab> label <tab>
// sentence" adds a choice to it.
bool makeWizard(const Sources &s, QString *error)
{
    QList<Tsv::Record> records;
    if (!readRecords(s, "wizd.tsv", &records, error))
        return false;
    // texts[0] holds the question, then a label and a sentence for each choice; choices counts
    // those pairs.
    struct Question
    {
        QStringList texts;
        int choices = 0;
    };
    QList<Question> questions;
    for (const Tsv::Record &r : records) {
        if (r.fields.size() == 2 && r.fields[0] == "Q") {
            questions.append({{r.fields[1]}, 0});
        } else if (r.fields.size() == 3 && r.fields[0] == "A" && !questions.isEmpty()) {
            questions.last().texts << r.fields[1] << r.fields[2];
            ++questions.last().choices;
        } else {
            *error = Tsv::where("wizd.tsv", r, QStringLiteral("expected \"Q\" and a question or \"A\", a label and a sentence"));
            return false;
        }
    }
    // Flattened order: question count, then for each question its text, choice count and pairs;
    // one question with two choices gives 1, question, 2, label, sentence, label, sentence.
    QStringList texts{QString::number(questions.size())};
    for (const Question &q : questions)
        texts << q.texts[0] << QString::number(q.choices) << q.texts.mid(1);
    // The leading name goes in unconverted; only the texts after it pass through Shift-JIS.
    QList<QByteArray> encoded{"wizd"};
    for (const QString &text : texts) {
        QByteArray bytes;
        if (!toShiftJis(text, &bytes)) {
            *error = "wizd.tsv: not representable in Shift-JIS: " + text;
            return false;
        }
        encoded << bytes;
    }
    return writeList(s, "wizd", encoded, error);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return OutputFiles::fail(QStringLiteral("usage: gen_lists <sources> <output>"));
    // Called once before any list is made, ahead of makeWizard's conversions.
    TextEnco::gEncInit();
    const Sources s{QDir(QString::fromLocal8Bit(argv[1])), QDir(QString::fromLocal8Bit(argv[2]))};
    QString error;
    // Lists are made in this order and stop at the first failure; files already written stay in
    // the output folder.
    if (!makeCategories(s, &error) || !makeTags(s, &error) || !makeWords(s, &error) || !makeWizard(s, &error))
        return OutputFiles::fail(error);
    return 0;
}
