"""Reads a calendar file with the icalendar package and reports what it found.

Prints the same lines as ical_check: ERROR <text> for a parse error or a zone
without its VTIMEZONE, VEVENT / VTODO for each entry, then SUMMARY,
DESCRIPTION and UID with the decoded text's UTF-8 bytes in hex. Exits 0 when
the file parsed without errors.
"""
import sys

import icalendar


def main(path):
    with open(path, "rb") as source:
        data = source.read()
    problems = 0
    try:
        calendar = icalendar.Calendar.from_ical(data)
    except Exception as error:  # the parser raises on malformed files
        print("ERROR", str(error).replace("\n", " "))
        return 1
    zones = {str(zone["TZID"]) for zone in calendar.walk("VTIMEZONE")}
    for component in calendar.walk():
        for error in getattr(component, "errors", []):
            print("ERROR", component.name, error)
            problems += 1
    for entry in calendar.subcomponents:
        if entry.name not in ("VEVENT", "VTODO"):
            continue
        print(entry.name)
        for key in ("DTSTART", "DTEND"):
            params = getattr(entry.get(key), "params", {})
            if "TZID" in params and params["TZID"] not in zones:
                print("ERROR no VTIMEZONE for", params["TZID"])
                problems += 1
        for key in ("SUMMARY", "DESCRIPTION", "UID"):
            if key in entry:
                print(key, str(entry[key]).encode("utf-8").hex())
    return 0 if problems == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
