"""Drives the programs through AT-SPI, as a screen reader or a voice control
would, where no X tool reaches (a Wayland compositor), and reads them there
and on an X screen: what a window shows, and where a control is for a real
pointer to click it.

  atspi.py window TITLE [SECONDS]   waits for a window of the program
  atspi.py has TITLE ROLE [SECONDS] waits for a part in that role ("document
                                    web") in a window of that title
  atspi.py shows TITLE NAME [SECONDS]
                                    waits for a part read as NAME (a message's
                                    text) in a window of that title
  atspi.py holds TITLE NAME TEXT [SECONDS]
                                    waits until a part read as NAME holds
                                    TEXT: a text box as its text, a drawing
                                    surface as the lines it shows
  atspi.py type TITLE NAME TEXT     types TEXT into the text box read as NAME
                                    and prints what the box then holds
  atspi.py gone TITLE [SECONDS]     waits until no window has that title
  atspi.py active TITLE [SECONDS]   waits until the window of that title has
                                    the keyboard
  atspi.py do TITLE NAME ACTION     does ACTION ("Press", "Toggle") on the
                                    control read as NAME in that window
  atspi.py where TITLE NAME [ROLE]  prints the middle of that control (the
                                    one in that role, where a label reads the
                                    same), in pixels from the window's top
                                    left corner
  atspi.py size TITLE               prints the window's width and height
  atspi.py tree TITLE               prints what a screen reader reads there
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def children(node):
    try:
        found = (node.get_child_at_index(i) for i in range(node.get_child_count()))
        return [child for child in found if child is not None]
    except gi.repository.GLib.Error:
        return []  # a program that went away while being read


def windows(title):
    found = []
    for app in children(Atspi.get_desktop(0)):
        for window in children(app):
            try:
                if window.get_name() == title:
                    found.append(window)
            except gi.repository.GLib.Error:
                pass
    return found


def find(node, name, action=None, editable=False, role=None):
    """The first part read as name: with that action when one is given (then
    its action interface and the action's number), or taking typed text, or
    in that role."""
    for child in children(node):
        try:
            if child.get_name() == name and role in (None, child.get_role_name()):
                if editable:
                    if child.get_editable_text_iface():
                        return child
                elif action is None:
                    return child
                iface = child.get_action_iface()
                if iface:
                    for n in range(iface.get_n_actions()):
                        if iface.get_action_name(n) == action:
                            return iface, n
            hit = find(child, name, action, editable, role)
            if hit:
                return hit
        except gi.repository.GLib.Error:
            pass
    return None


def held(node, name):
    """What each part read as name holds: its text, or where it has none,
    the lines it shows (a drawing surface reads them as its description).
    A rich text box reads its line breaks as Unicode's line separator."""
    for child in children(node):
        try:
            if child.get_name() == name:
                typed = child.get_text_iface()
                text = typed.get_text(0, -1) if typed else child.get_description()
                yield text.replace("\u2028", "\n").replace("\u2029", "\n")
            yield from held(child, name)
        except gi.repository.GLib.Error:
            pass


def has_role(node, role):
    for child in children(node):
        try:
            if child.get_role_name() == role or has_role(child, role):
                return True
        except gi.repository.GLib.Error:
            pass
    return False


def active(window):
    try:
        return window.get_state_set().contains(Atspi.StateType.ACTIVE)
    except gi.repository.GLib.Error:
        return False


def wait(test, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if test():
            return
        time.sleep(0.05)
    sys.exit(f"{what} within {seconds:g}s")


def tree(node, depth=0):
    for child in children(node):
        iface = child.get_action_iface()
        actions = [iface.get_action_name(n) for n in range(iface.get_n_actions())] if iface else []
        print("  " * depth + f"{child.get_role_name()} {child.get_name()!r} {actions}")
        tree(child, depth + 1)


def main(argv):
    command, title = argv[1], argv[2]
    if command == "window":
        seconds = float(argv[3]) if len(argv) > 3 else 10
        wait(lambda: windows(title), seconds, f'no window "{title}"')
    elif command == "gone":
        seconds = float(argv[3]) if len(argv) > 3 else 10
        wait(lambda: not windows(title), seconds, f'window "{title}" still there')
    elif command == "active":
        seconds = float(argv[3]) if len(argv) > 3 else 10
        wait(lambda: any(active(w) for w in windows(title)), seconds,
             f'window "{title}" has no keyboard')
    elif command == "has":
        role = argv[3]
        seconds = float(argv[4]) if len(argv) > 4 else 10
        wait(lambda: any(has_role(w, role) for w in windows(title)), seconds,
             f'no {role} in "{title}"')
    elif command == "shows":
        name = argv[3]
        seconds = float(argv[4]) if len(argv) > 4 else 10
        wait(lambda: any(find(w, name) for w in windows(title)), seconds,
             f'nothing read as "{name}" in "{title}"')
    elif command == "holds":
        name, text = argv[3], argv[4]
        seconds = float(argv[5]) if len(argv) > 5 else 10
        wait(lambda: any(text in held(w, name) for w in windows(title)), seconds,
             f'nothing read as "{name}" in "{title}" holds "{text}"')
    elif command == "type":
        name, text = argv[3], argv[4]
        box = next(filter(None, (find(w, name, editable=True) for w in windows(title))), None)
        if box is None:
            sys.exit(f'no "{name}" in "{title}"')
        typed = box.get_text_iface()
        end = typed.get_character_count()
        box.get_editable_text_iface().insert_text(end, text, len(text.encode()))
        print(typed.get_text(0, -1))
    elif command == "do":
        name, action = argv[3], argv[4]
        hit = None

        def look():
            nonlocal hit
            hit = next(filter(None, (find(w, name, action) for w in windows(title))), None)
            return hit

        wait(look, 10, f'no "{name}" to {action} in "{title}"')
        iface, n = hit
        # A command that opens a modal window (a message box, a dialog) answers
        # only once that window is closed: the action has been done by then,
        # and what it did is for the test to check.
        Atspi.set_timeout(2000, -1)
        try:
            if not iface.do_action(n):
                sys.exit(f'"{name}" refused {action}')
        except gi.repository.GLib.Error as error:
            if "Did not receive a reply" not in error.message:
                raise
    elif command == "where":
        name = argv[3]
        role = argv[4] if len(argv) > 4 else None
        hits = [(w, hit) for w in windows(title) for hit in [find(w, name, role=role)] if hit]
        if not hits:
            sys.exit(f'no "{name}" in "{title}"')
        window, hit = hits[0]
        seen = []

        def settled():
            # Qt 6.4 reports a part's width and height in window coordinates
            # grown by the window's place on an X screen; screen coordinates
            # are right, and where no client knows its place (Wayland) both
            # the window's and the part's are off by the same amount. On an X
            # screen Qt asks the server where a part is but remembers where
            # its window is, which lags while the window manager moves it:
            # the middle counts once two readings agree and it lies inside.
            outer = window.get_extents(Atspi.CoordType.SCREEN)
            box = hit.get_extents(Atspi.CoordType.SCREEN)
            at = (box.x - outer.x + box.width // 2, box.y - outer.y + box.height // 2)
            seen.append(at)
            return (len(seen) > 1 and seen[-2] == at and 0 <= at[0] < outer.width
                    and 0 <= at[1] < outer.height)

        wait(settled, 5, f'"{name}" in "{title}" has no steady place')
        print(*seen[-1])
    elif command == "size":
        found = windows(title)
        if not found:
            sys.exit(f'no window "{title}"')
        box = found[0].get_extents(Atspi.CoordType.WINDOW)
        print(box.width, box.height)
    elif command == "tree":
        for window in windows(title):
            tree(window)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    import warnings

    warnings.simplefilter("ignore", DeprecationWarning)
    main(sys.argv)
