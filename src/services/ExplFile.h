#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// The assistant's explanation file: animation frames, title, help texts and
// texts that replace the first entries of the message table.
class ExplFile
{
public:
    static constexpr int kMaxFrames = 11;
    // Frames larger than this on either side are taken as damage.
    static constexpr int kMaxFrameSide = 1024;

    struct Content {
        bool joke = false;
        QList<QImage> frames;
        QString title;
        QStringList help;
        QStringList messages;
    };

    // Where a read file goes: the message table, the help texts, the title,
    // the animation frames, the joke mode and the loaded flag.
    struct Target {
        QStringList &dialog;
        QStringList &help;
        QString &title;
        std::span<QImage> frames;
        bool &joke;
        bool &loaded;
    };

    // The whole file, checked: nullopt when the header is not an explanation
    // file's, a count is out of range, or the file ends early.
    static std::optional<Content> parse(const QByteArray &bytes);

    // Puts a read file into place: frames, title, help texts and messages,
    // commas removed from the texts; sets the loaded flag.
    static void apply(const Content &content, Target target);

    // Reads the file at chosenPath, or the standard file at standardPath when
    // the chosen one is missing, telling the user what was missing or damaged.
    // Leaves everything unchanged and the loaded flag as it was unless the
    // whole file was read.
    static void open(const QString &chosenPath, const QString &standardPath, Target target);
    // The same for the file named by string preference 11 in the data
    // folder, into the shared message table and assistant state.
    static void OpenExpl();
};
