#!/usr/bin/python3
"""Dumps the accessible tree of a running program as an outside tool sees it over AT-SPI.

The program must run on a session bus with Qt's accessibility bridge on, for example on a spare X
display (Debian packages at-spi2-core, dbus-x11 and python3-pyatspi; the AT-SPI bus starts on
demand):

  dbus-run-session -- bash    # then, in that shell:
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 build/src/client/varlenta-b2b ... &
  scripts/atspi-walk.py [--app "Varlenta B2B"] [--window TITLE] [--rows N] [--problems]
  scripts/atspi-walk.py --do "Siparişi gönder"       # presses a button, a tab, a menu item
  scripts/atspi-walk.py --do "Stok arama@focus"      # gives a control the keyboard

Each line: role, "name", [description], states (f focusable, F focused, e enabled, s showing),
actions. Tables print their row and column counts, the header captions and the first N rows'
cells (--rows, default 3) instead of walking every cell. --problems prints only what a screen
reader or an automation tool would stumble on: focusable controls without a name, tables
without headers, rows that read nothing, enabled push buttons without a press action and texts
left in English; a summary per window ends the output, with the shown cells of the rows looked
at that read nothing, the labels that read their caption instead of what they show, and the web
documents with their children.

An action that opens a modal window answers only when that window closes; --do then waits for
the bus's time-out (about 25 seconds): run it in the background.
"""
import argparse
import re
import sys

import pyatspi

NAMED_ROLES_OPTIONAL = {
    pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_SCROLL_PANE, pyatspi.ROLE_VIEWPORT,
    pyatspi.ROLE_SEPARATOR, pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM,
    pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_LABEL,
}
ENGLISH = re.compile(r"^(OK|Cancel|Yes|No|Apply|Close|Open|Save|Discard|Abort|Retry|Ignore|"
                     r"Help|Reset|Restore Defaults|Show Details\.\.\.|Hide Details\.\.\.|"
                     r"Select All|Copy|Cut|Paste|Undo|Redo|Delete|&.*)$")


def states_of(acc):
    s = acc.getState()
    out = ""
    for flag, ch in ((pyatspi.STATE_FOCUSABLE, "f"), (pyatspi.STATE_FOCUSED, "F"),
                     (pyatspi.STATE_ENABLED, "e"), (pyatspi.STATE_SHOWING, "s")):
        out += ch if s.contains(flag) else "-"
    return out


def actions_of(acc):
    try:
        act = acc.queryAction()
    except NotImplementedError:
        return []
    names = []
    for i in range(act.nActions):
        name, desc = act.getName(i), act.getDescription(i)
        names.append(name if desc in ("", name) else f"{name}={desc}")
    return names


def text_of(acc):
    try:
        t = acc.queryText()
        return t.getText(0, min(t.characterCount, 200))
    except NotImplementedError:
        return None


class Walker:
    def __init__(self, rows, problems_only):
        self.rows = rows
        self.problems_only = problems_only
        self.problems = []
        self.window = ""
        self.counts = {}

    def note(self, path, what):
        self.problems.append((self.window, path, what))
        c = self.counts.setdefault(self.window, {"focusable": 0, "unnamed": 0, "other": 0})
        if what.startswith("focusable without name"):
            c["unnamed"] += 1
        else:
            c["other"] += 1

    def count(self, what, n=1):
        c = self.counts.setdefault(self.window, {"focusable": 0, "unnamed": 0, "other": 0})
        c[what] = c.get(what, 0) + n

    def out(self, depth, line):
        if not self.problems_only:
            print("  " * depth + line)

    def table(self, acc, depth, path):
        try:
            t = acc.queryTable()
        except NotImplementedError:
            return False
        nr, nc = t.nRows, t.nColumns
        self.out(depth + 1, f"[table {nr} rows x {nc} columns]")
        heads = []
        for c in range(nc):
            h = t.getColumnHeader(c)
            heads.append(h.name if h else None)
        self.out(depth + 1, "headers: " + " | ".join(repr(h) for h in heads))
        # Qt's bridge finds a column's header through the column's first cell: an empty table
        # shows none.
        if nr and nc and all(not h for h in heads):
            self.note(path, "table without column header captions")
        shown = 0
        for r in range(min(nr, self.rows)):
            cells = []
            shown_cells = []  # hidden columns' cells are not showing
            for c in range(nc):
                cell = t.getAccessibleAt(r, c)
                if cell is None:
                    cells.append(None)
                    continue
                cells.append(cell.name)
                if cell.getState().contains(pyatspi.STATE_SHOWING):
                    shown_cells.append(cell.name)
            shown += 1
            self.out(depth + 1, f"row {r}: " + " | ".join(repr(x) for x in cells))
            self.count("cells", len(shown_cells))
            self.count("cells reading nothing", sum(1 for x in shown_cells if not x))
            if nc and all(not x for x in cells):
                self.note(path, f"table row {r} reads nothing")
        return True

    def walk(self, acc, depth=0, path=""):
        try:
            role = acc.getRoleName()
            name = acc.name or ""
            desc = acc.description or ""
        except Exception as e:  # a window that closed while walking
            self.out(depth, f"<gone: {e}>")
            return
        st = states_of(acc)
        acts = actions_of(acc)
        here = f"{path}/{role}:{name}" if name else f"{path}/{role}"
        if acc.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW,
                             pyatspi.ROLE_ALERT) and depth <= 1:
            self.window = f"{role} '{name}'"
            self.counts.setdefault(self.window, {"focusable": 0, "unnamed": 0, "other": 0})
        line = f"{role} {name!r}"
        if desc:
            line += f" [{desc}]"
        line += f" {st}"
        if acts:
            line += " {" + ",".join(acts) + "}"
        txt = text_of(acc)
        if txt and txt != name:
            line += f" text={txt[:60]!r}"
        self.out(depth, line)
        s = acc.getState()
        focusable = s.contains(pyatspi.STATE_FOCUSABLE)
        showing = s.contains(pyatspi.STATE_SHOWING)
        if focusable and showing:
            self.counts.setdefault(self.window, {"focusable": 0, "unnamed": 0, "other": 0})
            self.counts[self.window]["focusable"] += 1
            if not name.strip() and acc.getRole() not in NAMED_ROLES_OPTIONAL:
                self.note(here, f"focusable without name ({role})")
        if (showing and acc.getRole() == pyatspi.ROLE_PUSH_BUTTON and not acts
                and s.contains(pyatspi.STATE_ENABLED)):
            self.note(here, "push button without an action")
        if showing and acc.getRole() == pyatspi.ROLE_LABEL:
            # A label offers only its name: named after the caption that labels it, it never
            # reads what it shows.
            for rel in acc.getRelationSet():
                if rel.getRelationType() != pyatspi.RELATION_LABELLED_BY:
                    continue
                for i in range(rel.getNTargets()):
                    if rel.getTarget(i).name == name and name:
                        self.count("labels reading their caption")
        if showing and acc.getRole() == pyatspi.ROLE_DOCUMENT_WEB:
            self.count("web documents")
            self.count("web document children", acc.childCount)
        if showing and (ENGLISH.match(name) and not name.startswith("&")):
            self.note(here, f"English text {name!r}")
        if showing and acc.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
            self.table(acc, depth, here)
            # The header and the first rows only: a table of thousands of rows has as many cells.
            for i in range(min(acc.childCount, 0)):
                self.walk(acc.getChildAtIndex(i), depth + 1, here)
            return
        if not showing and depth > 1:
            return
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                self.walk(child, depth + 1, here)


def find_named(acc, name, window=None, depth=0):
    if acc is None:
        return None
    if depth == 1 and window and window not in (acc.name or ""):
        return None
    showing = acc.getState().contains(pyatspi.STATE_SHOWING)
    if depth > 0 and showing and acc.name == name:
        return acc
    if depth > 1 and (not showing or acc.getRole() == pyatspi.ROLE_TABLE):
        return None
    for i in range(acc.childCount):
        found = find_named(acc.getChildAtIndex(i), name, window, depth + 1)
        if found:
            return found
    return None


def do_action(acc, action):
    if action == "focus":  # the Component interface's grabFocus, for tables and labels
        print(f"{acc.getRoleName()} {acc.name!r}: focus -> {acc.queryComponent().grabFocus()}")
        return 0
    act = acc.queryAction()
    names = [act.getName(i) for i in range(act.nActions)]
    index = names.index(action) if action else 0
    print(f"{acc.getRoleName()} {acc.name!r}: {names[index]} -> {act.doAction(index)}")
    return 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--app", default="Varlenta B2B")
    p.add_argument("--window", help="only the window whose title contains this")
    p.add_argument("--rows", type=int, default=3)
    p.add_argument("--problems", action="store_true")
    p.add_argument("--do", metavar="NAME[@ACTION]",
                   help="runs the action (default the first; 'focus' gives it the keyboard) of the "
                        "first shown object so named, instead of dumping")
    a = p.parse_args()
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
    apps = [x for x in apps if x is not None and x.name == a.app]
    if not apps:
        print(f"no application {a.app!r} on the accessibility bus", file=sys.stderr)
        return 1
    if a.do:
        name, _, action = a.do.partition("@")
        for app in apps:
            found = find_named(app, name, a.window)
            if found:
                return do_action(found, action)
        print(f"nothing shown is named {name!r}", file=sys.stderr)
        return 1
    w = Walker(a.rows, a.problems)
    for app in apps:
        for i in range(app.childCount):
            win = app.getChildAtIndex(i)
            if win is None or (a.window and a.window not in (win.name or "")):
                continue
            w.walk(win, 0, "")
    for window, path, what in w.problems:
        print(f"PROBLEM {window}: {what}  at {path}")
    for window, c in w.counts.items():
        extra = "".join(f", {v} {k}" for k, v in c.items()
                        if k not in ("focusable", "unnamed", "other"))
        print(f"SUMMARY {window}: {c['focusable']} focusable shown, {c['unnamed']} without name, "
              f"{c['other']} other problems{extra}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
