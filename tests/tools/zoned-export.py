#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""An export in the system's zone fires at the moments the floating export fires in that zone,
as python3-recurring-ical-events sees them (the oracle of tests/engine/calendar-expected.py),
across the zone's daylight-saving changes.

  zoned-export.py TINDRA_ALARMS
"""
import importlib.util
import os
import pathlib
import subprocess
import sys
import tempfile

_oracle = pathlib.Path(__file__).resolve().parent.parent / "engine" / "calendar-expected.py"
_spec = importlib.util.spec_from_file_location("calendar_expected", _oracle)
calendar_expected = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(calendar_expected)

NOW = "2027-01-04 08:00:00"
# Both spring and autumn changes of either zone fall inside.
SPAN = "20270104T080000/20271231T000000"
ALARMS = [
    ["--time", "7:30", "--am", "--days", "mon,wed", "--recurring", "--message", "Weekdays"],
    ["--time", "11:45", "--pm", "--recurring", "--message", "Every night"],
    ["--time", "9:15", "--am", "--date", "2027-07-01", "--message", "Summer"],
    ["--time", "6:00", "--pm", "--date", "2027-02-01", "--message", "Winter"],
]


def firings(text, zone, folder, name):
    # The oracle reads the zone and the span from the calendar itself.
    head, rest = text.split("VERSION:2.0\r\n", 1)
    path = folder / name
    path.write_text(
        f"{head}VERSION:2.0\r\nX-TINDRA-TEST-ZONE:{zone}\r\nX-TINDRA-TEST-SPAN:{SPAN}\r\n{rest}",
        newline="",
    )
    return calendar_expected.firings(path)


def check(companion, zone, folder):
    env = dict(os.environ, TZ=zone)
    alarms = folder / f"{zone.replace('/', '-')}.alm"

    def run(*args):
        return subprocess.run(
            [companion, "--file", str(alarms), "--now", NOW, *args],
            env=env, check=True, capture_output=True,
        ).stdout.decode()

    for alarm in ALARMS:
        run("add", *alarm)
    floating, zoned = run("export"), run("export", "--system-zone")
    if f"DTSTART;TZID={zone}:" not in zoned or "BEGIN:VTIMEZONE" not in zoned:
        return [f"{zone}: the export does not name its zone:\n{zoned}"]
    expected = firings(floating, zone, folder, "floating.ics")
    got = firings(zoned, zone, folder, "zoned.ics")
    if len(expected) < 100:
        return [f"{zone}: the floating export fires only {len(expected)} times"]
    if got != expected:
        lost = sorted(set(expected) - set(got))[:5]
        gained = sorted(set(got) - set(expected))[:5]
        return [f"{zone}: the zoned export fires otherwise: lost {lost}, gained {gained}"]
    return []


def main(argv):
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        for zone in ("Europe/Berlin", "America/New_York"):
            failures += check(argv[1], zone, pathlib.Path(tmp))
    for failure in failures:
        sys.stderr.write(failure + "\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
