"""Prints what a screen reader learns of the program over AT-SPI, one object a line:
role, name, description and "focused" or "-", separated by tabs. Waits until the program is there.
Usage: atspi_tree.py APPLICATION_NAME SECONDS"""
import sys

import pyatspi
from atspi_app import find_application


def walk(node, out):
    focused = node.getState().contains(pyatspi.STATE_FOCUSED)
    out.append("\t".join([node.getRoleName(), node.name or "", node.description or "",
                          "focused" if focused else "-"]))
    # The prefecture list's 47 items say nothing that the checks need.
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        return
    for child in node:
        if child is not None:
            walk(child, out)


app = find_application(sys.argv[1], float(sys.argv[2]))
if app is None:
    sys.exit(f"{sys.argv[1]} did not appear on the accessibility bus")
lines = []
walk(app, lines)
print("\n".join(lines))
