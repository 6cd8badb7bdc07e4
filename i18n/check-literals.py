#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds text for people written outside the translation system.

A string literal in the program's, the engine's or the companion's sources that
reads as words (two or more words of letters, or one word and a sentence's
end) must be an argument of a translation call, or stand where only machines
or developers read it. Exits 1 naming each literal it finds, file:line.

    check-literals.py [--list] DIR_OR_FILE...
"""

import re
import sys
from pathlib import Path

# The calls that mark a text for translation (docs/TRANSLATING.md).
MARKING = {
    "tr", "translate", "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "QT_TRANSLATE_NOOP3",
    "TINDRA_TRANSLATE", "TINDRA_TEXT",
}
# Calls whose texts are read by no user: object, D-Bus, settings and file names,
# and assertions; the texts of a developer's log (qDebug) too.
NOT_FOR_PEOPLE = {
    "setObjectName", "inherits", "createMethodCall", "static_assert", "qDebug", "qInfo",
    "Q_ASSERT_X", "setFamilies", "setFamily", "QFont", "QT_STRINGIFY", "dlopen", "dlsym",
    "getenv", "qgetenv", "qEnvironmentVariable", "qEnvironmentVariableIsSet",
    "qEnvironmentVariableIsEmpty", "qputenv", "setenv", "property", "setProperty",
    "connect", "resolve", "findChild", "findChildren", "SIGNAL", "SLOT",
    "setStyleSheet", "platformName", "setFamilies", "Q_CLASSINFO",
    # The XML of a WebDAV request, for the calendar server alone.
    "ForServer",
}
# Calls that only carry a literal on to the call around them.
WRAPPERS = {
    "QStringLiteral", "QLatin1String", "QLatin1StringView", "QStringView", "QString",
    "QByteArray", "QByteArrayLiteral", "fromLatin1", "fromUtf8", "fromLocal8Bit", "string",
    "string_view", "u8",
}
# Constants that name a key, a section, a file or a folder rather than speak.
NAME_CONSTANT = re.compile(r"(Key|Section|FileName|Folder|Path|Name)$")
# Folders of tools that are never installed (the widget gallery, for developers;
# the generator of the time-zone table, run while building).
NOT_INSTALLED = {"gallery", "zones"}
WORDS = re.compile(r"[A-Za-z]{2,}[’']?[a-z]*\s+[A-Za-z]{2,}")
SENTENCE = re.compile(r"^[A-Z][a-z]+[.!?]$")
TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/'                    # comments
    r'|R"(?P<delim>[^(\s]*)\((?P<raw>.*?)\)(?P=delim)"'  # raw strings
    r'|(?:u8|u|U|L)?"(?P<str>(?:\\.|[^"\\\n])*)"'      # ordinary strings
    r"|'(?:\\.|[^'\\\n])+'"                  # character literals
    r'|#\s*include[^\n]*'                     # include lines
    r'|[A-Za-z_][A-Za-z_0-9]*|[()]|\S', re.S)


def enclosing(calls):
    for name in reversed(calls):
        if name not in WRAPPERS:
            return name
    return None


def literals(text):
    """Yields (line, words, enclosing call or assigned name) for each run of
    adjacent literals."""
    calls = []  # the identifier before each open parenthesis, innermost last
    last_name = None
    assigned = None  # the name before the last "=" outside any call
    run = None  # [line, pieces, call]
    for m in TOKEN.finditer(text):
        tok = m.group(0)
        is_str = m.group("str") is not None or m.group("raw") is not None
        if is_str:
            piece = m.group("str") if m.group("str") is not None else m.group("raw")
            if run is None:
                run = [text.count("\n", 0, m.start()) + 1, [],
                       enclosing(calls) or (assigned if not calls else None)]
            run[1].append(piece)
            last_name = None
            continue
        if tok.startswith("//") or tok.startswith("/*"):
            continue
        if run is not None:
            yield run[0], "".join(run[1]), run[2]
            run = None
        if tok.startswith("#"):
            continue
        if tok == "=" and not calls:
            assigned = last_name
        elif tok in (";", "{", "}") and not calls:
            assigned = None
        if tok == "(":
            calls.append(last_name)
        elif tok == ")":
            if calls:
                calls.pop()
        last_name = tok if re.match(r"[A-Za-z_]", tok) else None
    if run is not None:
        yield run[0], "".join(run[1]), run[2]


def reads_as_words(s):
    # Style sheets and the section lines of files.
    if re.match(r"\s*[\w:#.-]+\s*\{", s) or re.match(r"^\[[^\]]*\]$", s):
        return False
    s = re.sub(r"%\d|%[-#0-9.]*[sdlufx]|\\[ntr]", " ", s)
    return bool(WORDS.search(s) or SENTENCE.match(s.strip()))


def unmarked(path):
    text = Path(path).read_text(encoding="utf-8")
    for line, s, call in literals(text):
        if call in MARKING or call in NOT_FOR_PEOPLE or not reads_as_words(s):
            continue
        if call and NAME_CONSTANT.search(call):
            continue
        yield line, s


def main(args):
    files = []
    for a in args:
        p = Path(a)
        found = sorted(p.rglob("*.cpp")) + sorted(p.rglob("*.h")) if p.is_dir() else [p]
        files += [f for f in found if not NOT_INSTALLED & set(f.parts)]
    found = [(f, line, s) for f in files for line, s in unmarked(f)]
    for f, line, s in found:
        print(f"{f}:{line}: text outside the translation system: \"{s}\"")
    if found:
        print(f"{len(found)} text(s) for people are not marked for translation "
              "(docs/TRANSLATING.md)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
