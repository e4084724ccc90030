#include "board/window/MemoPage.h"

#include "platform/AppPaths.h"

#include <QFile>
#include <QUrl>

namespace {

const QString kBreak = QStringLiteral("<br>");

bool startsWithScheme(const QString &line, const char *scheme)
{
    return line.left(7).compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0;
}

// A size rule for frames: 1 in pixels, 2 in percent, anything else none.
QString frameSize(const char *property, qint32 unit, qint32 value)
{
    if (unit != 1 && unit != 2)
        return {};
    return QLatin1String(property) + QLatin1Char(':') + QString::number(value)
           + (unit == 1 ? QStringLiteral("px;") : QStringLiteral("%;"));
}

} // namespace

MemoPage::MemoPage(const QList<qint32> &settings, const QStringList &texts)
    : m_settings(settings)
    , m_texts(texts)
{
}

QString MemoPage::d_MakeHTML(const QString &text) const
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    lines.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    lines.replace(QLatin1Char('\r'), kBreak);
    return d_GetHTMLtagHead() + d_EmbedHTMLtag(lines) + QStringLiteral("</body></html>");
}

QString MemoPage::d_GetHTMLtagHead() const
{
    const QString own = d_GetHTMLtagHead3();
    return QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">") + (own.isEmpty() ? d_GetHTMLtagHead2() : own)
           + QStringLiteral("<body>");
}

QString MemoPage::d_GetHTMLtagHead2() const
{
    QString head = QStringLiteral("<head><title>Untitled</title>"
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
                                  "<style type=\"text/css\">body,td {background-color:#ffffff;");
    head += QStringLiteral("font-family:\"") + m_texts.value(1) + QStringLiteral("\";");
    head += QStringLiteral("font-size:") + QString::number(setting(10)) + QStringLiteral(";}");
    if (setting(1) == 1) {
        head += QStringLiteral("img {");
        if (setting(2) == 1)
            head += QStringLiteral("max-width:") + QString::number(setting(3)) + QStringLiteral("px;");
        if (setting(4) == 1)
            head += QStringLiteral("max-height:") + QString::number(setting(5)) + QStringLiteral("px;");
        head += QLatin1Char('}');
    }
    if (setting(6) > 0 || setting(8) > 0) {
        head += QStringLiteral("iframe {") + frameSize("width", setting(6), setting(7))
                + frameSize("height", setting(8), setting(9)) + QLatin1Char('}');
    }
    return head + QStringLiteral("</style></head>");
}

QString MemoPage::d_EmbedHTMLtag(const QString &text)
{
    QString body;
    for (QString line : text.split(kBreak)) {
        if (startsWithScheme(line, "http://"))
            line = d_GetHTMLtagFrame(line);
        if (startsWithScheme(line, "file://"))
            line = d_LoadImage2(QUrl(line).toLocalFile(), 0);
        body += line + kBreak;
    }
    return body;
}

QString MemoPage::d_GetHTMLtagImage(const QString &address)
{
    return QStringLiteral("<img src=\"") + address + QStringLiteral("\">");
}

QString MemoPage::d_GetHTMLtagFrame(const QString &address)
{
    return QStringLiteral("<iframe src=\"") + address + QStringLiteral("\"></iframe>");
}

QString MemoPage::d_LoadImage2(const QString &path, qint32 kind)
{
    const QString url = QUrl::fromLocalFile(path).toString();
    if (kind == 0 || kind == 1)
        return d_GetHTMLtagImage(url);
    if (kind == 2)
        return d_GetHTMLtagFrame(url);
    return {};
}

QString MemoPage::headFilePath()
{
    return AppPaths::supportFolder() + QStringLiteral("HTML/head.html");
}

QString MemoPage::d_GetHTMLtagHead3()
{
    QFile file(headFilePath());
    // A head file that cannot be read counts as none: the page is built all the same.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
