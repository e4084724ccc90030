#include "MemberReader.h"

bool MemberReader::refuse(const QString &name)
{
    m_error = QStringLiteral("member \"%1\" cannot be read").arg(name);
    return false;
}
