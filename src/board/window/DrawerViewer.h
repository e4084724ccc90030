#pragma once

#include <QSize>
#include <QTextBrowser>

// The drawer's viewer. Qt's rich-text browser has no frames, so an inline
// frame is shown as a link to its address (which opens in the browser, like
// every link in the drawer) instead of vanishing from the page. It loads
// pictures and pages from the user's files only, never from the network.
class DrawerViewer : public QTextBrowser
{
    Q_OBJECT

public:
    explicit DrawerViewer(QWidget *parent = nullptr);

    void setPage(const QString &html);
    // Pictures larger than limits are shown scaled down to them, as the
    // page's style asks of a browser; 0 sets no limit in that direction.
    void setImageLimits(const QSize &limits) { m_imageLimits = limits; }
    QVariant loadResource(int type, const QUrl &name) override;

    // The page with each <iframe …></iframe> replaced by a link to its src.
    static QString framesAsLinks(const QString &html);

signals:
    // A page has been put in place, from text or from its address.
    void documentComplete(const QUrl &url);

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private:
    QVariant limitedImage(const QVariant &resource) const;

    QSize m_imageLimits;
};
