#pragma once

#include <QProxyStyle>

// The desktop style, except that the overflow buttons of menu bars and
// toolbars draw their double arrow here. The style's own arrow is a picture
// file read with the format left to be guessed, which loads every
// image-format plugin on the system when the first menu bar is made.
class AppStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
