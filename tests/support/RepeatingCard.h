#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// Card documents holding a repeating card, for the tests of the repeat
// step and of the walks that make it.
namespace RepeatingCard {

// Writes a new card document at path (its folder made when missing) holding
// one card headed "朝会" that repeats by kind (1 weekly, 3 monthly), dated
// 6 May 2010 unless told; false when it could not be written.
bool write(const QString &path, qint32 kind = 1, const QDate &dated = QDate(2010, 5, 6));

} // namespace RepeatingCard
