"""Prints the AT-SPI events that tell a screen reader something appeared, one a line as they come:
event type, role, name and detail1 (1: now showing), separated by tabs; first a line "listening".
Ends after SECONDS. Orca speaks an object of role notification when it starts showing.
Usage: atspi_events.py SECONDS"""
import sys

import pyatspi
from gi.repository import GLib


def on_event(event):
    try:
        role, name = event.source.getRoleName(), event.source.name or ""
    except Exception:  # gone before it could be asked
        return
    print("\t".join([event.type, role, name, str(event.detail1)]), flush=True)


pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")
GLib.timeout_add(int(float(sys.argv[1]) * 1000), pyatspi.Registry.stop)
GLib.idle_add(lambda: print("listening", flush=True) and False)
pyatspi.Registry.start()
