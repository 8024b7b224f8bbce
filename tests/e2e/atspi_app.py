"""What the AT-SPI scripts beside this one share."""
import time

import pyatspi


def find_application(name, seconds):
    """The application of this name on the accessibility bus, waiting for it up to SECONDS; None."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    return None
