// Writes the explanation file "expl": the assistant's frames, its title and
// the help texts of the windows' hover help.
// Usage: gen_expl <data sources folder> <output folder>
// Source lines: "title <tab> text" once, "help <tab> index <tab> text".

#include "common/OutputFiles.h"
#include "common/Tsv.h"
#include "expl/AssistantFrames.h"
#include "expl/ExplFile.h"

#include <QDir>

namespace {

bool readSource(const QString &path, QString *title, QStringList *help, QString *error)
{
    QList<Tsv::Record> records;
    if (!Tsv::read(path, &records, error))
        return false;
    for (const Tsv::Record &r : records) {
        bool ok = false;
        if (r.fields.size() == 2 && r.fields[0] == "title") {
            *title = r.fields[1];
            ok = true;
        } else if (r.fields.size() == 3 && r.fields[0] == "help") {
            const int index = r.fields[1].toInt(&ok);
            ok = ok && index >= 0 && index < 1000;
            if (ok) {
                while (help->size() <= index)
                    help->append(QString());
                (*help)[index] = r.fields[2];
            }
        }
        if (!ok) {
            *error = Tsv::where(path, r, QStringLiteral("expected \"title\" and a text or \"help\", an index and a text"));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return OutputFiles::fail(QStringLiteral("usage: gen_expl <sources> <output>"));
    const QDir in(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QString title;
    QStringList help;
    QString error;
    QByteArray file;
    // No messages: the program's built-in message table stays as it is.
    if (!readSource(in.filePath("expl.tsv"), &title, &help, &error)
        || !ExplFile::build(AssistantFrames::draw(), title, help, {}, &file, &error))
        return OutputFiles::fail(error);
    return OutputFiles::write(out.filePath("expl"), file) ? 0 : 1;
}
