#!/usr/bin/python3
"""Prints, as JSON, the accessible tree of one running application as a screen reader gets it over
the AT-SPI bus: each node's role, name, description, whether it is showing, and its children.

Usage: atspi_walker.py PID
Exits 2 with a message on stderr when the bus or the application cannot be reached.
"""
import json
import sys
import time


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(2)


try:
    import pyatspi
except ImportError as error:
    fail(f"pyatspi is not installed (python3-pyatspi): {error}")


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    seen = []
    for app in desktop:
        if app is None:
            continue
        try:
            if app.get_process_id() == pid:
                return app, seen
            seen.append(f"{app.name} ({app.get_process_id()})")
        except Exception as error:  # an application that went away while listed
            seen.append(f"? ({error})")
    return None, seen


def node(accessible, depth):
    states = accessible.getState()
    out = {
        "role": accessible.getRoleName(),
        "name": accessible.name or "",
        "description": accessible.description or "",
        "showing": states.contains(pyatspi.STATE_SHOWING),
        "children": [],
    }
    if depth < 200:
        for child in accessible:
            if child is not None:
                out["children"].append(node(child, depth + 1))
    return out


def main():
    if len(sys.argv) != 2:
        fail("usage: atspi_walker.py PID")
    pid = int(sys.argv[1])
    # The application joins the registry once its bridge has connected; that is done before this
    # walker starts, but the registry may still be handing the news on.
    app, seen = None, []
    for _ in range(50):
        try:
            app, seen = application(pid)
        except Exception as error:
            fail(f"the accessibility bus cannot be reached: {error}")
        if app is not None:
            break
        time.sleep(0.2)
    if app is None:
        fail(f"process {pid} is not on the accessibility bus; applications there: {', '.join(seen) or 'none'}")
    json.dump(node(app, 0), sys.stdout, ensure_ascii=False)
    print()


main()
