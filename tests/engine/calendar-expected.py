#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The moments the calendar fixtures' alarms fire, as python3-recurring-ical-events
and python3-icalendar see them, never as Tindra's reader does.

  calendar-expected.py FIXTURES            writes FIXTURES/expected.txt
  calendar-expected.py --check FIXTURES    fails when expected.txt is not what they give

Each fixture names the local zone it is read in (X-TINDRA-TEST-ZONE) and the span
asked for (X-TINDRA-TEST-SPAN: from/to on that zone's wall clock, from excluded).
A line of the result: file, the local wall-clock moment, UID, message.
"""
import datetime
import pathlib
import sys
import zoneinfo

import icalendar
import recurring_ical_events

UTC = datetime.timezone.utc
# Far enough on either side of the span for any trigger of the fixtures.
MARGIN = datetime.timedelta(days=3)


def parse_local(text):
    return datetime.datetime.strptime(text, "%Y%m%dT%H%M%S")


def to_wall(moment, zone):
    """A moment as the local wall clock shows it: floating times and dates as they are."""
    if isinstance(moment, datetime.datetime):
        if moment.tzinfo is None:
            return moment
        return moment.astimezone(zone).replace(tzinfo=None)
    return datetime.datetime.combine(moment, datetime.time())


def shifted(moment, delta):
    """Durations of hours, minutes and seconds are exact: zoned moments move in UTC."""
    if isinstance(moment, datetime.datetime) and moment.tzinfo is not None:
        return moment.astimezone(UTC) + delta
    if not isinstance(moment, datetime.datetime):
        moment = datetime.datetime.combine(moment, datetime.time())
    return moment + delta


def message(component):
    summary = str(component.get("SUMMARY", ""))
    if summary:
        return summary
    description = str(component.get("DESCRIPTION", ""))
    return "" if description == "None" else description


def ringing_alarms(component):
    for alarm in component.walk("VALARM"):
        if str(alarm.get("ACTION", "")).upper() in ("AUDIO", "DISPLAY"):
            yield alarm


def repeats(alarm):
    count = int(alarm.get("REPEAT", 0))
    step = alarm["DURATION"].dt if "DURATION" in alarm else datetime.timedelta()
    return [step * k for k in range(count + 1)] if step else [datetime.timedelta()]


def firings(path):
    calendar = icalendar.Calendar.from_ical(path.read_bytes())
    zone = zoneinfo.ZoneInfo(str(calendar["X-TINDRA-TEST-ZONE"]))
    start_text, end_text = str(calendar["X-TINDRA-TEST-SPAN"]).split("/")
    span_from, span_to = parse_local(start_text), parse_local(end_text)
    found = set()

    def keep(moment, component):
        wall = to_wall(moment, zone)
        if span_from < wall <= span_to:
            found.add((wall, str(component["UID"]), message(component)))

    # Absolute triggers fire once, whatever the repetitions.
    for component in calendar.walk():
        if component.name not in ("VEVENT", "VTODO"):
            continue
        if str(component.get("STATUS", "")).upper() == "CANCELLED":
            continue
        for alarm in ringing_alarms(component):
            trigger = alarm["TRIGGER"].dt
            if isinstance(trigger, datetime.datetime):
                for step in repeats(alarm):
                    keep(shifted(trigger, step), component)

    for occurrence in recurring_ical_events.of(calendar, components=["VEVENT", "VTODO"]).between(
        span_from - MARGIN, span_to + MARGIN
    ):
        if str(occurrence.get("STATUS", "")).upper() == "CANCELLED":
            continue
        start = occurrence["DTSTART"].dt
        end_name = "DUE" if occurrence.name == "VTODO" else "DTEND"
        end = occurrence[end_name].dt if end_name in occurrence else start
        for alarm in ringing_alarms(occurrence):
            trigger = alarm["TRIGGER"]
            if isinstance(trigger.dt, datetime.datetime):
                continue
            base = end if trigger.params.get("RELATED", "START").upper() == "END" else start
            for step in repeats(alarm):
                keep(shifted(base, trigger.dt + step), occurrence)
    return sorted(found)


def expected_text(folder):
    lines = []
    for path in sorted(folder.glob("*.ics")):
        for wall, uid, text in firings(path):
            lines.append(f"{path.name}\t{wall:%Y-%m-%d %H:%M:%S}\t{uid}\t{text}\n")
    return "".join(lines)


def main(argv):
    check = argv[1:2] == ["--check"]
    folder = pathlib.Path(argv[-1])
    text = expected_text(folder)
    target = folder / "expected.txt"
    if check:
        if not target.exists() or target.read_text() != text:
            sys.stderr.write(
                f"{target} is not what the fixtures give; run tests/engine/calendar-expected.py "
                f"{folder}\n"
            )
            return 1
        return 0
    target.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
