#include "board/window/DrawerViewer.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>

namespace {

// The value of attribute text: the entities that escaping writes, read back.
QString attributeValue(QString text)
{
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

DrawerViewer::DrawerViewer(QWidget *parent)
    : QTextBrowser(parent)
{
    // Links open in the user's browser, never inside the drawer.
    setOpenExternalLinks(true);
}

void DrawerViewer::setPage(const QString &html)
{
    setHtml(framesAsLinks(html));
    emit documentComplete(QUrl());
}

void DrawerViewer::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    QTextBrowser::doSetSource(name, type);
    emit documentComplete(name);
}

QVariant DrawerViewer::loadResource(int type, const QUrl &name)
{
    // Pictures, style sheets and pages come from the user's own files only:
    // the drawer never reaches the network, whatever address a memo holds.
    if (!name.isRelative() && !name.isLocalFile())
        return {};
    const QVariant resource = QTextBrowser::loadResource(type, name);
    if (type == QTextDocument::ImageResource && resource.isValid())
        return limitedImage(resource);
    if (type != QTextDocument::HtmlResource || !resource.isValid())
        return resource;
    const QString page = resource.typeId() == QMetaType::QByteArray
                             ? QString::fromUtf8(resource.toByteArray())
                             : resource.toString();
    return framesAsLinks(page);
}

QVariant DrawerViewer::limitedImage(const QVariant &resource) const
{
    const int width = m_imageLimits.width() > 0 ? m_imageLimits.width() : QWIDGETSIZE_MAX;
    const int height = m_imageLimits.height() > 0 ? m_imageLimits.height() : QWIDGETSIZE_MAX;
    const QImage image = resource.typeId() == QMetaType::QByteArray ? QImage::fromData(resource.toByteArray())
                                                                     : resource.value<QImage>();
    if (image.isNull() || (image.width() <= width && image.height() <= height))
        return resource;
    return image.scaled(QSize(width, height), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString DrawerViewer::framesAsLinks(const QString &html)
{
    static const QRegularExpression frame(
        QStringLiteral(R"re(<iframe\b[^>]*?\bsrc\s*=\s*(?:"([^"]*)"|'([^']*)')[^>]*>.*?</iframe\s*>)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype from = 0;
    for (auto it = frame.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The address is attribute text already; it goes back into an
        // attribute as it stands and is shown as the address it stands for.
        const QString address = match.hasCaptured(1) ? match.captured(1) : match.captured(2);
        out += QStringView(html).mid(from, match.capturedStart() - from);
        out += QStringLiteral("<a href=\"") + QString(address).replace(u'"', QStringLiteral("&quot;"))
               + QStringLiteral("\">") + attributeValue(address).toHtmlEscaped() + QStringLiteral("</a>");
        from = match.capturedEnd();
    }
    out += QStringView(html).mid(from);
    return out;
}
