/*
 * Reads a calendar file with libical and reports what it found, so that a
 * test can compare it with what was written:
 *   ERROR <text>            a parse error libical noted, a missing zone, or a
 *                           zone's part without its start
 *   VEVENT / VTODO          the start of an entry
 *   SUMMARY <hex>           the entry's decoded title, UTF-8 bytes in hex
 *   DESCRIPTION <hex>       the entry's decoded text, UTF-8 bytes in hex
 *   UID <hex>
 * Exit status 0 when the file parsed without errors, 1 otherwise.
 */
#include <libical/ical.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char *read_file(const char *path)
{
    FILE *file = fopen(path, "rb");
    if (!file)
        return NULL;
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    char *bytes = malloc((size_t)size + 1);
    if (bytes && fread(bytes, 1, (size_t)size, file) != (size_t)size) {
        free(bytes);
        bytes = NULL;
    }
    if (bytes)
        bytes[size] = '\0';
    fclose(file);
    return bytes;
}

static void print_hex(const char *label, const char *text)
{
    printf("%s ", label);
    for (const unsigned char *c = (const unsigned char *)text; text && *c; ++c)
        printf("%02x", *c);
    printf("\n");
}

static int count_problems(icalcomponent *component)
{
    int problems = 0;
    for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
        printf("ERROR %s\n", icalproperty_get_xlicerror(p));
        ++problems;
    }
    for (icalcomponent *c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        problems += count_problems(c);
    return problems;
}

/* Every part of a time-zone block needs the start of its period. */
static int check_zone_parts(icalcomponent *calendar)
{
    int problems = 0;
    for (icalcomponent *zone = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); zone;
         zone = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        for (icalcomponent *part = icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT); part;
             part = icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT)) {
            if (!icalcomponent_get_first_property(part, ICAL_DTSTART_PROPERTY)) {
                printf("ERROR no DTSTART in a part of a VTIMEZONE\n");
                ++problems;
            }
        }
    }
    return problems;
}

static int check_zone(icalcomponent *calendar, icalcomponent *entry, icalproperty_kind kind)
{
    icalproperty *property = icalcomponent_get_first_property(entry, kind);
    if (!property)
        return 0;
    icalparameter *tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (!tzid || icalcomponent_get_timezone(calendar, icalparameter_get_tzid(tzid)))
        return 0;
    printf("ERROR no VTIMEZONE for %s\n", icalparameter_get_tzid(tzid));
    return 1;
}

static void print_text(icalcomponent *entry, icalproperty_kind kind, const char *label)
{
    icalproperty *property = icalcomponent_get_first_property(entry, kind);
    if (property)
        print_hex(label, icalvalue_get_text(icalproperty_get_value(property)));
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: ical_check FILE\n");
        return 2;
    }
    char *bytes = read_file(argv[1]);
    if (!bytes) {
        printf("ERROR cannot read %s\n", argv[1]);
        return 1;
    }
    icalcomponent *calendar = icalparser_parse_string(bytes);
    free(bytes);
    if (!calendar || icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT) {
        printf("ERROR no calendar\n");
        return 1;
    }
    int problems = count_problems(calendar) + check_zone_parts(calendar);
    for (icalcomponent *entry = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); entry;
         entry = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(entry);
        if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT)
            continue;
        printf("%s\n", kind == ICAL_VEVENT_COMPONENT ? "VEVENT" : "VTODO");
        problems += check_zone(calendar, entry, ICAL_DTSTART_PROPERTY);
        problems += check_zone(calendar, entry, ICAL_DTEND_PROPERTY);
        print_text(entry, ICAL_SUMMARY_PROPERTY, "SUMMARY");
        print_text(entry, ICAL_DESCRIPTION_PROPERTY, "DESCRIPTION");
        print_text(entry, ICAL_UID_PROPERTY, "UID");
    }
    icalcomponent_free(calendar);
    return problems == 0 ? 0 : 1;
}
