#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The literal check finds a text for people planted outside the translation
system, and passes over marked texts and names that are not for people."""

import subprocess
import sys
import tempfile
from pathlib import Path

CHECK = Path(sys.argv[1])

# (what the file holds, the lines the check must name; none: it passes)
CASES = [
    ('void F() { box.Show(QStringLiteral("Your alarms are still set.")); }\n', [1]),
    ('void F()\n{\n    Show(files.Problem() +\n'
     '         QStringLiteral("\\n\\nTindra runs with its default settings and leaves "\n'
     '                        "the file as it is."));\n}\n', [4]),
    ('const char* Why = "An alarm is ringing";\n', [1]),
    ('void F() { qWarning("Tindra cannot wake the computer: %s", why); }\n', [1]),
    ('void F() { throw std::runtime_error(std::string("Cannot open the sound ") + p); }\n', [1]),
    ('void F() { setWindowTitle(tr("Tindra Alarms")); }\n', []),
    ('const char* const Tips[] = {\n'
     '    QT_TRANSLATE_NOOP("tindra::TAlarm", "Right Click on the Tindra icon."),\n};\n', []),
    ('auto t = QCoreApplication::translate("main", "No system tray was found.").arg(x);\n', []),
    ('auto t = TINDRA_TRANSLATE("AlarmList", "one-time");\n'
     'const char* k = TINDRA_TEXT("Requests", "Today at ");\n', []),
    ('inline constexpr const char* SnoozeMinutesKey = "Snooze Minutes";\n', []),
    ('void F() { setObjectName(QStringLiteral("Alarm Window")); }\n'
     'void G() { setStyleSheet(QStringLiteral("QPushButton { border: 1px solid red; }")); }\n'
     'void H() { f.setFamilies({QStringLiteral("DejaVu Sans")}); }\n'
     '// A comment says "words in quotes" freely.\n', []),
]


def run(source):
    with tempfile.TemporaryDirectory() as d:
        path = Path(d) / "Planted.cpp"
        path.write_text(source, encoding="utf-8")
        done = subprocess.run([sys.executable, str(CHECK), str(path)], capture_output=True,
                              text=True)
        lines = sorted(int(l.split(":")[1]) for l in done.stdout.splitlines() if l)
        return done.returncode, lines, done.stdout


failures = 0
for source, expected in CASES:
    code, lines, out = run(source)
    if lines != expected or code != (1 if expected else 0):
        failures += 1
        print(f"FAIL: expected lines {expected} (exit {1 if expected else 0}), "
              f"got {lines} (exit {code})\n--- source:\n{source}--- output:\n{out}")
print(f"{len(CASES) - failures} of {len(CASES)} cases as expected")
sys.exit(1 if failures else 0)
