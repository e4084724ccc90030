"""Expands a repeat rule as a calendar program does.

Arguments: the start date (YYYYMMDD), the rule (RRULE's value, may be
empty) and the last date to give. Prints the dates of the occurrences, the
start first, one YYYYMMDD a line.
"""
import sys
from datetime import datetime

from dateutil.rrule import rrulestr


def main(start, rule, until):
    first = datetime.strptime(start, "%Y%m%d")
    last = datetime.strptime(until, "%Y%m%d")
    # The start is an occurrence of its own, whatever the rule says.
    dates = {first}
    if rule:
        dates.update(rrulestr(rule, dtstart=first).between(first, last, inc=True))
    for date in sorted(dates):
        print(date.strftime("%Y%m%d"))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
