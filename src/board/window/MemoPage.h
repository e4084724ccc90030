#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// The HTML page of a day memo, as the drawer shows it and the browser opens
// it: every line of the memo's plain text becomes a line of the page, a line
// starting with a web address a frame of that address, a line starting with
// a file address an image of that file. The memo's own text is not escaped,
// so markup typed in the memo is markup on the page; what the program puts
// in (addresses, the font name) is, and the page forbids scripts, plug-ins
// and frames of other kinds than web and file pages, as the browser opens it.
// The look comes from the board's drawer settings, or from the user's own
// head file when there is one.
class MemoPage
{
public:
    // settings and texts are the board's drawer settings (pPref3, pPrefS3).
    MemoPage(const QList<qint32> &settings, const QStringList &texts);

    // The whole page of a memo text.
    QString d_MakeHTML(const QString &text) const;
    // The html start tag, the head and "<body>".
    QString d_GetHTMLtagHead() const;
    // The head made from the drawer settings.
    QString d_GetHTMLtagHead2() const;
    // The largest size the page gives its pictures, 0 where it sets no
    // limit; none while the user's head file shapes the page.
    QSize imageLimits() const;
    // The page body of a text whose lines are separated by "<br>".
    static QString d_EmbedHTMLtag(const QString &text);

    // The image and frame tags of an address; empty for an address that would
    // run code or carry a page of its own (javascript:, data:).
    static QString d_GetHTMLtagImage(const QString &address);
    static QString d_GetHTMLtagFrame(const QString &address);
    // The tag of a file: kinds 0 and 1 its image tag, 2 its frame tag, any
    // other kind nothing.
    static QString d_LoadImage2(const QString &path, qint32 kind);
    // The text of the user's head file, empty when there is none.
    static QString d_GetHTMLtagHead3();
    static QString headFilePath();

private:
    qint32 setting(int index) const { return m_settings.value(index); }

    QList<qint32> m_settings;
    QStringList m_texts;
};
