/*
 * Makes styled hit texts and gives either kind as plain text on request.
 */
#include "search/HitText.h"

#include "shared/GlobalsStyle.h"

HitText HitText::ofStyle(const QByteArray &style)
{
    HitText text;
    text.m_style = style;
    text.m_styled = true;
    return text;
}

QString HitText::toString() const
{
    return m_styled ? Globals::gStyleText(m_style) : m_plain;
}
