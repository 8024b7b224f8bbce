"""Prints the text that the program's input of this accessible name holds, as a screen reader reads it.
Usage: atspi_value.py APPLICATION_NAME INPUT_NAME"""
import sys

from atspi_app import find_application


def find(node, name):
    if node.name == name and node.getRoleName() == "text":
        return node
    for child in node:
        found = find(child, name) if child is not None else None
        if found is not None:
            return found
    return None


app = find_application(sys.argv[1], 1)
node = find(app, sys.argv[2]) if app is not None else None
if node is None:
    sys.exit(1)
print(node.queryText().getText(0, -1))
