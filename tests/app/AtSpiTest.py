#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every window of the program as a screen reader meets it: through the real AT-SPI bus.

  AtSpiTest.py PROGRAM COMPANION WORK_DIR

Needs the test desktop (DISPLAY, a tray host). Starts a private session bus and
the accessibility bus on it, starts the program with Qt's accessibility on, and
walks each of its windows in turn: "Missed Alarms", the alarm window narrow and
wide, a notice, "Tindra Alarms", a ringing alarm, the time left, the error box.
Each fails on a window read as a nameless panel (role filler), a focusable
control without a name, two controls of one name, a control said to be showing
where the window shows nothing, a notice without its text. Between them it
tabs through the window as a keyboard user does and checks what has the focus.
"""
import datetime
import os
import shutil
import subprocess
import sys
import time

# Data, not controls: rows of a list may well read alike.
DATA_ROLES = {"table cell", "tree item", "column header", "row header"}


def main(program, companion, work):
    shutil.rmtree(work, ignore_errors=True)
    home = os.path.join(work, "home")
    data = os.path.join(home, "Documents", "lumetrix", "Tindra")
    os.makedirs(data)
    # An alarm that fell due five minutes ago, while the program was not running:
    # "Missed Alarms" opens at the start.
    now = datetime.datetime.now().replace(microsecond=0)
    subprocess.run([companion, "--file", os.path.join(data, "Alarms.alm"), "--now",
                    (now - datetime.timedelta(minutes=6)).strftime("%Y-%m-%d %H:%M:%S"),
                    "add", "--interval", "0:1:0", "--message", "While away"],
                   check=True, stdout=subprocess.DEVNULL)
    handled = now - datetime.timedelta(minutes=10) - datetime.datetime(1899, 12, 30)
    with open(os.path.join(data, "Alarms.handled"), "w") as mark:
        mark.write(f"{int(handled.total_seconds() * 1000)}\n")

    started = []
    try:
        env = start_accessible_program(program, home, work, started)
        Check(program, env).run()
        print("every window reads with its kind, its controls named and in sight")
    finally:
        stop(started)


def start_accessible_program(program, home, work, started):
    """A session bus of the test's own with the accessibility bus on it, and the
    program on them with Qt's accessibility on; what it starts goes into started.
    Returns the program's environment, which this process takes too."""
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
    return env


def stop(started):
    for p in reversed(started):
        p.terminate()
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            p.kill()


class Check:
    def __init__(self, program, env):
        import pyatspi  # after the bus address is known: it connects on import
        from gi.repository import GLib
        self.at = pyatspi
        self.context = GLib.MainContext.default()
        self.program = program
        self.env = env
        self.events = []

    # --- waiting, with the bus's events handled meanwhile ----------------------

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)

    def wait_for(self, what, check, seconds=20, fail=True):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.pump()
            value = check()
            if value:
                return value
            time.sleep(0.1)
        if fail:
            sys.exit(f"FAIL: {what}")
        return None

    def on_event(self, event):
        try:
            self.events.append((event.type, event.source.getRoleName(), event.source.name,
                                event.detail1))
        except Exception as e:  # the source went away meanwhile
            self.events.append((event.type, None, str(e), event.detail1))

    # A state that changed to on, or any change of a property.
    def saw(self, kind, role, name=None):
        return any(t.startswith(kind) and r == role and (name is None or n == name) and
                   (d or "state-changed" not in t) for t, r, n, d in self.events)

    # --- the tree -------------------------------------------------------------

    @staticmethod
    def children(node):
        return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c]

    def walk(self, node):
        for child in self.children(node):
            yield child
            yield from self.walk(child)

    def application(self):
        desktop = self.at.Registry.getDesktop(0)
        for app in self.children(desktop):
            if app.name == "Tindra":
                return app
        return None

    def showing(self, node):
        node.clear_cache()
        return node.getState().contains(self.at.STATE_SHOWING)

    def window(self, test):
        for w in self.children(self.app):
            if self.showing(w) and test(w):
                return w
        return None

    def alarm_window(self):
        # The first start's other windows may show too: the alarm window holds the time.
        return self.window(lambda w: any(c.name == "Time" for c in self.children(w)))

    def find(self, win, role, name):
        for node in self.walk(win):
            if node.getRoleName() == role and node.name == name:
                return node
        sys.exit(f"FAIL: no {role} named {name!r}")

    def focused(self, win):
        for node in self.walk(win):
            node.clear_cache()
            if node.getState().contains(self.at.STATE_FOCUSED):
                return node
        return None

    @staticmethod
    def extents(node):
        e = node.queryComponent().getExtents(0)  # screen coordinates
        return e.x, e.y, e.width, e.height

    @staticmethod
    def text_of(node):
        try:
            t = node.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return None

    def act(self, node, action):
        a = node.queryAction()
        names = [a.getName(i) for i in range(a.nActions)]
        if action not in names:
            sys.exit(f"FAIL: {node.name} has no {action} among {names}")
        a.doAction(names.index(action))

    @staticmethod
    def keys(*keys):
        subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)

    # --- what every window must be -------------------------------------------

    def audit(self, win, what):
        problems = []
        role = win.getRoleName()
        if role == "filler":
            problems.append("the window reads as a panel (role filler)")
        wx, wy, ww, wh = self.extents(win)
        names = {}
        shown = []
        for node in self.walk(win):
            node.clear_cache()
            states = node.getState()
            role, name = node.getRoleName(), node.name
            if states.contains(self.at.STATE_FOCUSABLE):
                if not name:
                    problems.append(f"a focusable {role} without a name")
                elif role not in DATA_ROLES:
                    if name in names:
                        problems.append(f"two controls named {name!r} ({names[name]}, {role})")
                    names[name] = role
            if states.contains(self.at.STATE_SHOWING):
                x, y, w, h = self.extents(node)
                if w > 0 and h > 0 and (x >= wx + ww or y >= wy + wh or x + w <= wx or
                                        y + h <= wy):
                    problems.append(f"{role} {name!r} showing at {x},{y} outside the window "
                                    f"{wx},{wy} {ww}x{wh}")
                shown.append(f"{role} {name!r}")
        print(f"{what}: a {win.getRoleName()} {win.name!r} showing " + ", ".join(shown))
        if problems:
            sys.exit(f"FAIL: {what}: " + "; ".join(problems))

    def audit_notice(self, title, body):
        notice = self.wait_for(f"a notice {title!r}", lambda: self.window(
            lambda w: w.getRoleName() == "notification" and w.name == title), 10)
        self.audit(notice, f"the notice {title!r}")
        texts = [c.name for c in self.walk(notice)] + [notice.description]
        if not any(body in t for t in texts):
            sys.exit(f"FAIL: the notice {title!r} holds no {body!r}, only {texts}")
        if not self.wait_for(f"the notice {title!r} announced as it shows",
                             lambda: self.saw("object:state-changed:showing", "notification",
                                              title), 5, fail=False):
            sys.exit(f"FAIL: the notice {title!r} not announced; events: {self.events[-20:]}")

    # The controls that take the focus, in the order Tab visits them from here.
    def tab_cycle(self, win, presses):
        visits = []
        for _ in range(presses):
            self.keys("Tab")
            node = self.wait_for("a control with the focus after Tab",
                                 lambda: self.focused(win), 5)
            visits.append((node.getRoleName(), node.name))
        return visits

    def check_tab_order(self, win, what, presses):
        visits = self.tab_cycle(win, presses)
        print(f"{what}, Tab visits: " + ", ".join(f"{r} {n!r}" for r, n in visits))
        for role, name in visits:
            if not name or role in ("filler", "panel"):
                sys.exit(f"FAIL: {what}: Tab stops on an unnamed {role}")
            if name == "Time":
                sys.exit(f"FAIL: {what}: the spinner as a whole has the focus, not a column")
        return visits

    # --- the walk through every window ----------------------------------------

    def run(self):
        at = self.at
        self.app = self.wait_for("Tindra on the accessibility bus", self.application)
        at.Registry.registerEventListener(self.on_event, "object:state-changed:showing",
                                          "object:state-changed:focused",
                                          "object:property-change:accessible-value")

        missed = self.wait_for("the \"Missed Alarms\" window", lambda: self.window(
            lambda w: w.name == "Missed Alarms"))
        self.audit(missed, "Missed Alarms")

        # A second start opens the window of the first.
        subprocess.run([self.program], env=self.env, timeout=30, check=True)
        win = self.wait_for("the alarm window on the accessibility bus", self.alarm_window)
        self.audit(win, "the alarm window, narrow")
        narrow = self.check_tab_order(win, "the narrow window", 8)
        visited = {n for _, n in narrow}
        for name in ("OK", "Cancel", "Hours", "More options"):
            if name not in visited:
                sys.exit(f"FAIL: Tab never reaches {name!r} in the narrow window")
        if "Date" in visited or "Weekdays" in visited:
            sys.exit("FAIL: Tab reaches controls the narrow window does not show")

        # What a screen reader's user does reaches the controls, and keys turn the
        # focused column: Up raises the hours as in every spin box.
        hours = self.find(win, "spin button", "Hours")
        while self.focused(win).name != "Hours":
            self.keys("Tab")
        self.events.clear()
        self.keys("Up")
        self.wait_for("Up raising the hours", lambda: hours.queryValue().currentValue == 1, 5)
        self.wait_for("the new hour announced", lambda: self.saw(
            "object:property-change:accessible-value", "spin button", "Hours"), 5)
        self.keys("Down")
        self.wait_for("Down lowering the hours", lambda: hours.queryValue().currentValue == 0, 5)

        # Widened from the keyboard: the animation runs inside the press, longer than a
        # bus call may wait on a loaded machine.
        while self.focused(win).name != "More options":
            self.keys("Tab")
        self.keys("space")
        self.wait_for("the wide window", lambda: self.extents(win)[2] >= 550, 30)
        self.audit(win, "the alarm window, wide")

        for name in ("OK", "Cancel", "Play", "Preview sound", "Stop sound", "More options",
                     "Fewer options", "Enter a Message for This Alarm", "Select an Alarm Sound"):
            self.find(win, "push button", name)
        for name in ("Hours", "Minutes", "Seconds"):
            if self.find(win, "spin button", name).queryValue().currentValue != 0:
                sys.exit(f"FAIL: {name} does not read 0")
        for name in ("Time of day: PM", "Alarm kind: In So Many Minutes", "Repeat: One Time"):
            if self.find(win, "push button", name).getState().contains(at.STATE_CHECKED):
                sys.exit(f"FAIL: slider {name} reads a checked state against its side")
        self.find(win, "list", "Weekdays")
        for day in ("Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                    "Saturday"):
            self.find(win, "check box", day)

        # The weekdays wait, disabled, until the alarm is one at a specific time.
        monday = self.find(win, "check box", "Monday")
        self.act(monday, "Toggle")
        kind = self.find(win, "push button", "Alarm kind: In So Many Minutes")
        self.act(kind, "Toggle")
        self.wait_for("the kind slider at a specific time",
                      lambda: kind.name == "Alarm kind: At a Specific Time", 5)
        # The program takes the requests in order: the tick was refused before the slide.
        monday.clear_cache()
        if monday.getState().contains(at.STATE_CHECKED):
            sys.exit("FAIL: a disabled list took a tick")
        self.act(monday, "Toggle")
        self.wait_for("Monday ticked", lambda: monday.getState().contains(at.STATE_CHECKED), 5)
        minutes = self.find(win, "spin button", "Minutes")
        minutes.queryValue().currentValue = 30
        self.wait_for("the minutes at 30", lambda: minutes.queryValue().currentValue == 30, 5)
        meridiem = self.find(win, "push button", "Time of day: PM")
        self.act(meridiem, "Toggle")
        self.wait_for("the AM/PM slider at AM", lambda: meridiem.name == "Time of day: AM", 5)

        # The date: one stop on the way round, read in words.
        date = self.find(win, "spin button", "Date")
        words = self.text_of(date)
        weekdays = ("Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                    "Sunday")
        if not words or not any(day in words for day in weekdays):
            sys.exit(f"FAIL: the date reads {words!r}, not in words")
        wide = self.check_tab_order(win, "the wide window", 18)
        stops = [n for _, n in wide]
        first = stops.index("OK")
        way_round = stops[first:stops.index("OK", first + 1)]
        if way_round.count("Date") != 1:
            sys.exit(f"FAIL: the date takes {way_round.count('Date')} Tab stops on the way round")
        for name in ("Date", "Weekdays", "Hours", "Fewer options", "Preview sound"):
            if name not in way_round:
                sys.exit(f"FAIL: Tab never reaches {name!r} in the wide window")

        # A notice is read out as it appears, its title and its text.
        self.events.clear()
        self.act(self.find(win, "push button", "Enter a Message for This Alarm"), "Press")
        message = self.wait_for("the message box with the focus", lambda: (
            lambda f: f if f is not None and f.name == "Message" else None)(self.focused(win)),
            5)
        subprocess.run(["xdotool", "type", "--delay", "30", "Call Ann"], check=True)
        self.wait_for("the message typed", lambda: self.text_of(message) == "Call Ann", 5)
        self.keys("Return")
        self.audit_notice("Alarm Message Entered", "Call Ann")

        # The list of alarms, from the window's key.
        self.keys("ctrl+l")
        alarms = self.wait_for("\"Tindra Alarms\"", lambda: self.window(
            lambda w: w.name == "Tindra Alarms"))
        self.audit(alarms, "Tindra Alarms")
        self.wait_for("the keyboard in \"Tindra Alarms\"", lambda: self.focused(alarms), 5)
        self.keys("Escape")
        self.wait_for("\"Tindra Alarms\" closed", lambda: not self.showing(alarms), 5)
        if not self.showing(win):
            sys.exit("FAIL: Escape in \"Tindra Alarms\" reached the alarm window")

        # An alarm in three seconds, set as a screen reader's user would; then its ring.
        # A ticked weekday would make it one on that day: Monday goes first.
        self.act(monday, "Toggle")
        self.wait_for("Monday unticked", lambda: not monday.getState().contains(
            at.STATE_CHECKED), 5)
        self.act(kind, "Toggle")  # back to "In So Many Minutes"
        self.wait_for("the kind slider in so many minutes",
                      lambda: kind.name == "Alarm kind: In So Many Minutes", 5)
        minutes.queryValue().currentValue = 0
        self.find(win, "spin button", "Seconds").queryValue().currentValue = 3
        self.wait_for("three seconds", lambda: self.find(
            win, "spin button", "Seconds").queryValue().currentValue == 3, 5)
        self.act(self.find(win, "push button", "OK"), "Press")
        self.audit_notice("Alarm Set For", "3 Seconds")
        self.wait_for("the window hidden by OK", lambda: not self.showing(win), 5)
        ringing = self.wait_for("the ringing window", self.alarm_window, 30)
        self.wait_for("the ringing window widened", lambda: self.extents(ringing)[2] >= 550, 10)
        self.find(ringing, "push button", "Snooze")
        self.audit(ringing, "the alarm window, ringing")

        # The time left, from the window's key: a balloon read as a notification.
        self.wait_for("the keyboard in the ringing window",
                      lambda: ringing.getState().contains(at.STATE_ACTIVE), 5)
        self.keys("ctrl+t")
        balloon = self.wait_for("the time left", lambda: self.window(
            lambda w: w.getRoleName() == "notification" and w.name == "Alarm"), 10, fail=False)
        if not balloon:
            sys.exit("FAIL: no time left; the windows: " + ", ".join(
                f"{w.getRoleName()} {w.name!r}" for w in self.children(self.app)
                if self.showing(w)))
        self.audit(balloon, "the time left")
        if not any("alarm" in (c.name or "").lower() for c in self.walk(balloon)):
            sys.exit("FAIL: the time left holds no text")

        # Exit with settings that cannot be written: the error box.
        self.act(self.find(ringing, "push button", "Stop"), "Press")
        os.mkdir(os.path.join(self.env["HOME"], "Documents", "lumetrix", "Tindra",
                              "Tindra.ini"))
        win = self.wait_for("the alarm window", self.alarm_window, 5)
        self.keys("ctrl+q")
        self.audit_notice("Exiting Program", "Alarms are disabled")
        box = self.wait_for("the error box", lambda: self.window(
            lambda w: w.name == "Tindra" and w.getRoleName() in ("alert", "dialog")), 20)
        self.audit(box, "the error box")
        if not any("Tindra.ini" in (c.name or "") for c in self.walk(box)):
            sys.exit("FAIL: the error box does not read its message")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
