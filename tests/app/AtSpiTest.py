#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The alarm window as a screen reader meets it: through the real AT-SPI bus.

  AtSpiTest.py PROGRAM WORK_DIR

Needs the test desktop (DISPLAY, a tray host). Starts a private session bus and
the accessibility bus on it, starts the program with Qt's accessibility on,
opens its window as a second start does, and reads the accessible tree.
"""
import os
import shutil
import subprocess
import sys
import time


def wait_for(what, check, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.2)
    sys.exit(f"FAIL: {what}")


def main(program, work):
    shutil.rmtree(work, ignore_errors=True)
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, "Documents"))
    started = []
    try:
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                "--print-address=1"], stdout=subprocess.PIPE, text=True)
        started.append(bus)
        address = bus.stdout.readline().strip()
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address, HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)
        os.environ.update(env)
        started.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher",
                                         "--launch-immediately"], env=env))
        log = open(os.path.join(work, "tindra.log"), "w")
        started.append(subprocess.Popen([program], env=env, stdout=log, stderr=log))

        import pyatspi  # after the bus address is known: it connects on import

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == "Tindra":
                    return app
            return None

        app = wait_for("Tindra on the accessibility bus", application)
        # A second start opens the window of the first.
        subprocess.run([program], env=env, timeout=30, check=True)

        def children(node):
            return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c]

        # The first start's tips may be showing too: the alarm window is the one
        # holding the time spinner.
        def window():
            for w in children(app):
                if w.getState().contains(pyatspi.STATE_SHOWING) and any(
                        c.name == "Time" for c in children(w)):
                    return w
            return None

        win = wait_for("the alarm window on the accessibility bus", window)

        controls = []

        def walk(node, depth=0):
            for child in children(node):
                value = None
                try:
                    value = child.queryValue().currentValue
                except NotImplementedError:
                    pass
                text = None
                try:
                    t = child.queryText()
                    text = t.getText(0, t.characterCount)
                except NotImplementedError:
                    pass
                states = child.getState()
                controls.append((child.getRoleName(), child.name, value, text,
                                 states.contains(pyatspi.STATE_CHECKED), child))
                print("  " * depth, child.getRoleName(), repr(child.name), value, repr(text))
                walk(child, depth + 1)

        walk(win)

        def find(role, name):
            found = [c for c in controls if c[0] == role and c[1] == name]
            if not found:
                sys.exit(f"FAIL: no {role} named {name!r}")
            return found[0]

        for name in ("OK", "Cancel", "Play", "Stop", "More options",
                     "Enter a Message for This Alarm", "Select an Alarm Sound"):
            find("push button", name)
        for name in ("Hours", "Minutes", "Seconds"):
            role, _, value, _, _, _ = find("spin button", name)
            if value != 0:
                sys.exit(f"FAIL: {name} reads {value}, not 0")
        for name in ("PM", "In So Many Minutes", "One Time"):
            if find("check box", name)[4]:
                sys.exit(f"FAIL: slider {name} reads as on")
        find("list", "Weekdays")
        for day in ("Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                    "Saturday"):
            find("list item", day)

        # What a screen reader's user does reaches the controls: flip the sliders,
        # tick Monday, turn the minutes.
        def accessible(role, name):
            return find(role, name)[5]

        def act(node, action):
            a = node.queryAction()
            names = [a.getName(i) for i in range(a.nActions)]
            if action not in names:
                sys.exit(f"FAIL: {node.name} has no {action} among {names}")
            a.doAction(names.index(action))

        # States are read as a screen reader holds them: kept up to date by the
        # program's change events.
        def checked(node):
            return node.getState().contains(pyatspi.STATE_CHECKED)

        # The weekdays wait, disabled, until the alarm is one at a specific time.
        monday = accessible("list item", "Monday")
        act(monday, "Toggle")
        time.sleep(0.5)
        monday.clear_cache()
        if checked(monday):
            sys.exit("FAIL: a disabled list took a tick")
        kind = accessible("check box", "In So Many Minutes")
        act(kind, "Toggle")
        wait_for("the kind slider at a specific time",
                 lambda: kind.name == "At a Specific Time" and checked(kind), 5)
        act(monday, "Toggle")
        wait_for("Monday ticked", lambda: checked(monday), 5)
        minutes = accessible("spin button", "Minutes")
        minutes.queryValue().currentValue = 30
        wait_for("the minutes at 30", lambda: minutes.queryValue().currentValue == 30, 5)
        meridiem = accessible("check box", "PM")
        act(meridiem, "Toggle")
        wait_for("the AM/PM slider at AM", lambda: meridiem.name == "AM" and checked(meridiem), 5)

        _, _, _, date, _, _ = find("spin button", "Date")
        if not date or not any(ch.isdigit() for ch in date):
            sys.exit(f"FAIL: the date picker reads {date!r}")
        print("the alarm window's controls are named, with their roles and values")
    finally:
        for p in reversed(started):
            p.terminate()
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
