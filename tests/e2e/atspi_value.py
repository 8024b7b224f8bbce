"""Prints the text that the program's input of this accessible name holds, as a screen reader reads it.
Usage: atspi_value.py APPLICATION_NAME INPUT_NAME"""
import sys

import pyatspi


def find(node, name):
    if node.name == name and node.getRoleName() == "text":
        return node
    for child in node:
        found = find(child, name) if child is not None else None
        if found is not None:
            return found
    return None


application, input_name = sys.argv[1], sys.argv[2]
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == application:
        node = find(app, input_name)
        if node is not None:
            print(node.queryText().getText(0, -1))
            sys.exit(0)
sys.exit(1)
