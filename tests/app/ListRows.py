#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Follows the rows of one of the program's lists as a screen reader reads them.

  ListRows.py OUTPUT [TITLE]

TITLE is the list's window: "Tindra Alarms" (the default) or "Missed Alarms".

Needs DBUS_SESSION_BUS_ADDRESS of a bus with the accessibility bus on it, and the
program started there with Qt's accessibility on. Each time the rows change, it
appends to OUTPUT a block: a line "@ MS" with the monotonic clock in milliseconds
when they were read, then one line per row, its cells joined by " | ", then an
empty line. Runs until it is ended.
"""
import sys
import time

import pyatspi


def children(node):
    try:
        return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c]
    except Exception:  # the tree changes while it is read
        return []


def rows(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name != "Tindra":
            continue
        for window in children(app):
            if window.name != title:
                continue
            stack = [window]
            while stack:
                node = stack.pop()
                try:
                    table = node.queryTable()
                except NotImplementedError:
                    stack.extend(reversed(children(node)))
                    continue
                lines = []
                for r in range(table.nRows):
                    cells = [table.getAccessibleAt(r, c) for c in range(table.nColumns)]
                    lines.append(" | ".join(c.name if c else "" for c in cells))
                return lines
    return None


def main(output, title):
    last = None
    with open(output, "a") as out:
        while True:
            try:
                now = rows(title)
            except Exception:
                now = None
            if now is not None and now != last:
                out.write("@ %d\n" % int(time.monotonic() * 1000))
                out.write("".join(line + "\n" for line in now) + "\n")
                out.flush()
                last = now
            time.sleep(0.05)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2] if len(sys.argv) == 3 else "Tindra Alarms")
