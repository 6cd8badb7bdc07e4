#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca itself says of the alarm window: the sliders with the side in effect, on
focus and on every slide, a weekday's tick on focus and on change, the menu as it opens.

  OrcaTest.py PROGRAM WORK_DIR

Needs the test desktop (DISPLAY, a tray host) and Orca, speech-dispatcher and
espeak-ng. Orca runs with its debug log, which holds every line it speaks
("SPEECH OUTPUT:"); it writes the log out as it ends, so the lines are read then.
"""
import os
import shutil
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from AtSpiTest import Check, start_accessible_program, stop  # noqa: E402


def main(program, work):
    shutil.rmtree(work, ignore_errors=True)
    home = os.path.join(work, "home")
    data = os.path.join(home, "Documents", "lumetrix", "Tindra")
    os.makedirs(data)
    open(os.path.join(data, "Alarms.alm"), "wb").close()  # not a first run: no tips
    log = os.path.join(work, "orca.debug")
    started = []
    try:
        env = start_accessible_program(program, home, work, started)
        # Out of the way: the spinner takes the focus when the pointer enters it.
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
        check = Check(program, env)
        check.app = check.wait_for("Tindra on the accessibility bus", check.application)
        # Orca itself, its log written line by line so that each step can wait for
        # its words: it opens the log as a plain buffered file.
        orca = subprocess.Popen([sys.executable, "-c", LINE_BUFFERED_ORCA, log], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(orca)
        check.wait_for("Orca on the accessibility bus", lambda: any(
            a.name == "orca" for a in check.children(check.at.Registry.getDesktop(0))))
        speak(check, program, env, log)
        orca.send_signal(signal.SIGTERM)
        orca.wait(timeout=30)
    finally:
        stop(started)
    spoken = spoken_lines(log)
    print("Orca said:\n  " + "\n  ".join(spoken))
    expected = ["Time of day: PM push button.", "Alarm kind: In So Many Minutes push button.",
                "Alarm kind: At a Specific Time push button.", "Time of day: AM push button.",
                "Sunday check box not checked.", "checked", "Set An Alarm."]
    missing = [e for e in expected if e not in spoken]
    if missing:
        sys.exit(f"FAIL: Orca never said {missing}")
    tick = spoken.index("Sunday check box not checked.")
    if "checked" not in spoken[tick:]:
        sys.exit("FAIL: the tick was not spoken after the weekday's focus")


LINE_BUFFERED_ORCA = """
import builtins, runpy, sys
log = sys.argv[1]
plain = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log:
        return plain(file, mode, 1)
    return plain(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["orca", "--debug", "--debug-file=" + log]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


def spoken_lines(log):
    with open(log, errors="replace") as f:
        return [line.split("SPEECH OUTPUT: ", 1)[1].split("'{")[0].strip("'")
                for line in f if "SPEECH OUTPUT: " in line]


def speak(check, program, env, log):
    # Orca drops what it was about to say of a control the focus has left: each
    # step waits until Orca has said its words. Its log is written in blocks,
    # and each event it handles adds a block of its own.
    def said(text):
        check.wait_for(f"Orca saying {text!r}", lambda: text in spoken_lines(log), 20)

    check.at.Registry.registerEventListener(check.on_event, "object:state-changed:showing")
    subprocess.run([program], env=env, timeout=30, check=True)
    win = check.wait_for("the alarm window", check.alarm_window)
    check.act(check.find(win, "push button", "More options"), "Press")
    check.wait_for("the wide window", lambda: check.extents(win)[2] >= 550, 30)

    def focus_on(test, what):
        for _ in range(20):
            node = check.wait_for("the focus", lambda: check.focused(win), 5)
            if test(node):
                return node
            check.keys("Tab")
        sys.exit(f"FAIL: Tab never reached {what}")

    # A slide is spoken with the side it comes to, each time.
    def said_on_space(text):
        before = len(spoken_lines(log))
        check.keys("space")
        check.wait_for(f"Orca saying {text!r} on Space",
                       lambda: text in spoken_lines(log)[before:], 20)

    focus_on(lambda n: n.name.startswith("Alarm kind: "), "the kind slider")
    said("Alarm kind: In So Many Minutes push button.")
    said_on_space("Alarm kind: At a Specific Time push button.")
    check.keys("Tab")
    check.wait_for("the AM/PM slider", lambda: check.focused(win).name == "Time of day: PM", 5)
    said("Time of day: PM push button.")
    said_on_space("Time of day: AM push button.")
    said_on_space("Time of day: PM push button.")
    focus_on(lambda n: n.getRoleName() == "list", "the weekdays")
    check.keys("Down")
    sunday = check.find(win, "check box", "Sunday")
    check.wait_for("Sunday chosen", lambda: sunday.clear_cache() or
                   sunday.getState().contains(check.at.STATE_FOCUSED), 5)
    said("Sunday check box not checked.")
    check.keys("space")
    check.wait_for("Sunday ticked", lambda: sunday.clear_cache() or
                   sunday.getState().contains(check.at.STATE_CHECKED), 5)
    check.keys("shift+F10")
    if not check.wait_for("the menu shown", lambda: check.saw("object:state-changed:showing",
                                                              "popup menu"), 10, fail=False):
        sys.exit(f"FAIL: no menu shown; events: {check.events[-12:]}")
    check.keys("Escape")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
