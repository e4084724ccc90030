/*
 * Records the failing member's name in errorString() and returns false.
 */
#include "MemberReader.h"

bool MemberReader::refuse(const QString &name)
{
    m_error = QStringLiteral("書類の「%1」の部分を読み取れません").arg(name);
    return false;
}
