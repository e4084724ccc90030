/*
 * Joins the texts into one file by pair-coding each with the data-file key and writing it as a
 * P-string.
 */
#include "tables/PairCodedFile.h"

#include "platform/BinaryStream.h"
#include "util/Enigma.h"

namespace PairCodedFile {

bool build(const QList<QByteArray> &texts, QByteArray *file, QString *error)
{
    BinaryStream out;
    for (const QByteArray &text : texts) {
        // Stops at the first text that writePString refuses, and leaves *file unchanged.
        if (!out.writePString(Enigma::Encode(text, Enigma::kFileKey))) {
            *error = QStringLiteral("too long for a pair-coded string: %1").arg(QString::fromUtf8(text));
            return false;
        }
    }
    *file = out.data();
    return true;
}

} // namespace PairCodedFile
