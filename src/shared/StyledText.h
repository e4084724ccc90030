#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QTextDocument;

// Styled text as the program stores it: runs of text, each with one font,
// size, bold, italic, underline and colour. Lines inside the runs end in CR;
// the conversion to and from a text document turns them into paragraphs.
class StyledText
{
public:
    struct Run {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        qint32 size = 0; // pixels; 0 = the document's own size
        QColor color = QColor(Qt::black);
        QString font; // empty = the document's own font
        QString text;

        bool sameStyle(const Run &other) const;
    };

    QList<Run> runs;

    // The plain text of all runs, one after another.
    QString text() const;
    bool isEmpty() const { return runs.isEmpty(); }

    // One run per stretch of equally formatted text of doc, paragraphs
    // separated by CR; formats doc leaves unset take its default font and black.
    static StyledText fromDocument(const QTextDocument &doc);
    // Replaces doc's content with these runs (CR starts a new paragraph).
    void toDocument(QTextDocument &doc) const;
};
