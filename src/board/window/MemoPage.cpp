#include "board/window/MemoPage.h"

#include "platform/AppPaths.h"
#include "shared/MacFonts.h"

#include <QFile>
#include <QUrl>

namespace {

const QString kBreak = QStringLiteral("<br>");

// The page is opened in the user's browser: whatever markup a memo holds, no
// script runs, no plug-in loads, and frames show only web and file pages.
const QString kPolicy = QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; "
                                       "object-src 'none'; frame-src http: https: file:; base-uri 'none'; "
                                       "form-action 'none'\" />");

bool startsWithScheme(const QString &line, const char *scheme)
{
    return line.left(7).compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0;
}

// Whether an address would run code or carry a page of its own. Browsers
// skip spaces, tabs and line breaks inside a scheme, so they are skipped
// here too.
bool isHostileAddress(QStringView address)
{
    QString scheme;
    for (const QChar c : address) {
        if (c == u':')
            break;
        if (c.unicode() > 0x20)
            scheme += c.toLower();
    }
    return scheme == QLatin1String("javascript") || scheme == QLatin1String("vbscript")
           || scheme == QLatin1String("data");
}

// The font name as the style sheet takes it between double quotes: letters
// and digits of any script, spaces, dots, underscores and dashes. Anything
// else (quotes, backslashes, semicolons, braces, angle brackets) could end
// the rule or the style sheet and is left out.
QString fontNameText(const QString &name)
{
    QString kept;
    for (const QChar c : name) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'.' || c == u'_' || c.category() == QChar::Punctuation_Dash)
            kept += c;
    }
    return kept;
}

// The family list of the page text: the chosen font, then the installed
// Japanese family of its kind and the generic one, so that a font this
// machine lacks still draws Japanese in its kind.
QString fontFamilies(const QString &name)
{
    const QString kept = fontNameText(name);
    const QStringList standIn = MacFonts::standInFamilies(kept);
    const QString chosen = kept.isEmpty() ? QString() : u'"' + kept + QStringLiteral("\",");
    return chosen + u'"' + standIn.at(0) + QStringLiteral("\",") + standIn.at(1);
}

// An address as the text of a double-quoted attribute.
QString attributeText(const QString &address)
{
    return address.toHtmlEscaped();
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
    // A head file of the user's own carries no policy: it goes before that
    // head, and the browser's parser puts it into the head all the same.
    return QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">")
           + (own.isEmpty() ? d_GetHTMLtagHead2() : kPolicy + own) + QStringLiteral("<body>");
}

QString MemoPage::d_GetHTMLtagHead2() const
{
    QString head = QStringLiteral("<head><title>Untitled</title>"
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />");
    head += kPolicy + QStringLiteral("<style type=\"text/css\">body,td {background-color:#ffffff;");
    head += QStringLiteral("font-family:") + fontFamilies(m_texts.value(1)) + QLatin1Char(';');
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

QSize MemoPage::imageLimits() const
{
    if (setting(1) != 1 || !d_GetHTMLtagHead3().isEmpty())
        return {0, 0};
    return {setting(2) == 1 ? setting(3) : 0, setting(4) == 1 ? setting(5) : 0};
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
    if (isHostileAddress(address))
        return {};
    return QStringLiteral("<img src=\"") + attributeText(address) + QStringLiteral("\">");
}

QString MemoPage::d_GetHTMLtagFrame(const QString &address)
{
    if (isHostileAddress(address))
        return {};
    return QStringLiteral("<iframe src=\"") + attributeText(address) + QStringLiteral("\"></iframe>");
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
