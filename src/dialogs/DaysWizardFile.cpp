#include "dialogs/DaysWizardFile.h"

#include "platform/BinaryStream.h"
#include "util/DecimalText.h"
#include "util/Enigma.h"
#include "util/TextEnco.h"

#include <QFileInfo>

namespace {

// The next text of the file, decoded to bytes (Shift-JIS).
QByteArray nextBytes(BinaryStream &in)
{
    return Enigma::Decode(in.readPString(), Enigma::kFileKey);
}

QString nextText(BinaryStream &in)
{
    return TextEnco::gEncDefUTF8(TextEnco::gEncText(nextBytes(in), QStringLiteral("Shift-JIS"), QStringLiteral("UTF-8")));
}

qint32 nextCount(BinaryStream &in)
{
    return DecimalText::leadingNumber(nextBytes(in));
}

// One question with its choices; nullopt when the file ends inside it.
std::optional<DaysWizardFile::Question> nextQuestion(BinaryStream &in)
{
    DaysWizardFile::Question question;
    question.quest = nextText(in);
    const qint32 choices = nextCount(in);
    // The list grows only with what was read, whatever the count says.
    for (qint32 c = 0; c < choices && in.ok(); ++c) {
        DaysWizardFile::Choice choice;
        choice.disp = nextText(in);
        choice.ans = nextText(in);
        question.choices << choice;
    }
    if (!in.ok())
        return std::nullopt;
    return question;
}

} // namespace

std::optional<QList<DaysWizardFile::Question>> DaysWizardFile::read(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    BinaryStream in = BinaryStream::fromFile(path);
    if (nextBytes(in) != "wizd" || !in.ok())
        return std::nullopt;
    const qint32 count = nextCount(in);
    QList<Question> questions;
    for (qint32 q = 0; q < count && in.ok(); ++q) {
        const std::optional<Question> question = nextQuestion(in);
        if (question)
            questions << *question;
    }
    return questions;
}
