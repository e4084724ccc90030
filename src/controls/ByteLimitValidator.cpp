/*
 * Counts the input's UTF-8 bytes, not its characters, against the limit, and answers only
 * Acceptable or Invalid, never Intermediate.
 */
#include "controls/ByteLimitValidator.h"

ByteLimitValidator::ByteLimitValidator(int limit, QObject *parent)
    : QValidator(parent)
    , m_limit(limit)
{
}

QValidator::State ByteLimitValidator::validate(QString &input, int &) const
{
    return input.toUtf8().size() <= m_limit ? Acceptable : Invalid;
}
