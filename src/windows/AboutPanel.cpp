/*
 * Shows a fixed-size dialog with the title picture, a version line and a caption, each a label
 * placed at a fixed frame. GenAboutPanel is the usual way in: it builds a panel on the stack,
 * writes the current version into StaticText1 and runs it modally. Any mouse press on the panel
 * accepts the dialog, which ends exec.
 */
#include "windows/AboutPanel.h"

#include "platform/PictureFile.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// Builds a centred, dark-blue label of the given pixel size at a fixed frame on the parent, named
// so it can be found by object name.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int pixelSize, const QRect &frame)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #003366"));
    label->setGeometry(frame);
    // Clicks on the labels reach the panel.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

AboutPanel::AboutPanel(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutPanel"));
    setWindowTitle(QString());
    setFixedSize(440, 260);
    // The picture label is scaled once at construction into its 256 by 170 frame, keeping the
    // aspect ratio.
    ImageWell1 = makeLabel(this, "ImageWell1", QString(), 12, QRect(12, 18, 256, 170));
    ImageWell1->setPixmap(QPixmap::fromImage(PictureFile::named(QStringLiteral("titlePict"))).scaled(256, 170, Qt::KeepAspectRatio,
                                                                                    Qt::SmoothTransformation));
    StaticText1 = makeLabel(this, "StaticText1", QStringLiteral("Ver. 1.0.0"), 11, QRect(292, 30, 120, 20));
    Label1 = makeLabel(this, "Label1", QStringLiteral("Universal Application"), 10, QRect(140, 228, 140, 20));
}

void AboutPanel::GenAboutPanel()
{
    AboutPanel panel;
    // Replaces the text the constructor gave StaticText1 with version(), so the shown version
    // comes from one place.
    panel.StaticText1->setText(version());
    panel.exec();
}

void AboutPanel::mousePressEvent(QMouseEvent *event)
{
    // The press is consumed here, and accept() closes the modal loop started in GenAboutPanel.
    event->accept();
    accept();
}
