#pragma once

#include <QDate>

// The Sun's and the Moon's apparent ecliptic longitudes (from libnova) and the
// searches built on them. Moments are Julian days in Universal Time; calendar
// days are those of Japan Standard Time (UTC+9).
namespace Astro {

double sunLongitude(double jdUt);
double moonLongitude(double jdUt);

// The moment, near jdNear, at which the Sun's longitude reaches the degree given.
double whenSunAt(double longitude, double jdNear);
// The new moon nearest to jdNear.
double newMoonNear(double jdNear);

// The JST calendar day in which a moment falls.
QDate jstDate(double jdUt);
// The moment at which a JST day begins.
double jstMidnight(const QDate &day);

// The JST day on which the Sun reaches the longitude in the given year.
QDate sunLongitudeDate(int year, double longitude);

} // namespace Astro
