"""Prints the AT-SPI events of one kind that an application emits, as a screen reader receives them,
one a line: the event's type, its source's role and name, detail1, and the source's extents on the
screen (x y width height). Prints "listening" first, once registered. Ends after SECONDS.
Usage: atspi_events.py APPLICATION_NAME EVENT_TYPE SECONDS"""
import sys

import pyatspi
from gi.repository import GLib

application, event_type, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])


def heard(event):
    try:
        source = event.source
        if source.getApplication().name != application:
            return
        extents = source.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print("\t".join([event.type, source.getRoleName(), source.name or "", str(event.detail1),
                         f"{extents.x} {extents.y} {extents.width} {extents.height}"]), flush=True)
    except Exception as error:  # a source gone by the time it is asked
        print(f"# {error}", file=sys.stderr, flush=True)


def listening():
    print("listening", flush=True)
    return False


pyatspi.Registry.registerEventListener(heard, event_type)
GLib.idle_add(listening)
GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
pyatspi.Registry.start()
