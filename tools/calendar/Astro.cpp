#include "calendar/Astro.h"

#include <libnova/dynamical_time.h>
#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/solar.h>

#include <cmath>

namespace {

constexpr double kJstOffsetDays = 9.0 / 24.0;
constexpr double kSunDegreesPerDay = 360.0 / 365.2422;
constexpr double kElongationDegreesPerDay = 360.0 / 29.530589;

double dynamicalTime(double jdUt)
{
    return jdUt + ln_get_dynamical_time_diff(jdUt) / 86400.0;
}

// libnova gives both bodies on the ecliptic and equinox of J2000; the solar
// terms are reckoned on those of the date, so add the general precession in
// longitude since J2000 and the nutation in longitude.
double ofDate(double longitudeJ2000, double jde)
{
    const double t = (jde - 2451545.0) / 36525.0;
    const double precession = (5029.0966 * t + 1.11113 * t * t) / 3600.0;
    ln_nutation nutation{};
    ln_get_nutation(jde, &nutation);
    return std::fmod(longitudeJ2000 + precession + nutation.longitude + 360.0, 360.0);
}

// a − b brought into (−180, 180].
double degreesBetween(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d <= -180.0)
        d += 360.0;
    else if (d > 180.0)
        d -= 360.0;
    return d;
}

// Newton steps on a longitude that grows at about `rate` degrees a day.
template <typename Offset>
double solve(double jd, double rate, Offset offset)
{
    for (int i = 0; i < 60; ++i) {
        const double d = offset(jd);
        jd += d / rate;
        if (std::fabs(d) < 1e-7)
            break;
    }
    return jd;
}

} // namespace

namespace Astro {

double sunLongitude(double jdUt)
{
    const double jde = dynamicalTime(jdUt);
    ln_lnlat_posn p{};
    ln_get_solar_ecl_coords(jde, &p);
    return ofDate(p.lng, jde);
}

double moonLongitude(double jdUt)
{
    const double jde = dynamicalTime(jdUt);
    ln_lnlat_posn p{};
    ln_get_lunar_ecl_coords(jde, &p, 0);
    return ofDate(p.lng, jde);
}

double whenSunAt(double longitude, double jdNear)
{
    return solve(jdNear, kSunDegreesPerDay,
                 [longitude](double jd) { return degreesBetween(longitude, sunLongitude(jd)); });
}

double newMoonNear(double jdNear)
{
    return solve(jdNear, kElongationDegreesPerDay,
                 [](double jd) { return degreesBetween(sunLongitude(jd), moonLongitude(jd)); });
}

QDate jstDate(double jdUt)
{
    return QDate::fromJulianDay(qint64(std::floor(jdUt + 0.5 + kJstOffsetDays)));
}

double jstMidnight(const QDate &day)
{
    return double(day.toJulianDay()) - 0.5 - kJstOffsetDays;
}

QDate sunLongitudeDate(int year, double longitude)
{
    // The vernal equinox falls near March 20; count forward from it and fold
    // dates of the next January back into this year.
    const double degrees = std::fmod(std::fmod(longitude, 360.0) + 360.0, 360.0);
    double guess = jstMidnight(QDate(year, 3, 20)) + degrees / kSunDegreesPerDay;
    if (guess >= jstMidnight(QDate(year + 1, 1, 1)))
        guess -= 365.2422;
    return jstDate(whenSunAt(degrees, guess));
}

} // namespace Astro
