"""Asks the program's texts over AT-SPI what a screen reader asks while the user moves through them:
the character, word, sentence and line at, before and after every offset. Each editable text is
asked with the value it holds, then with each of the sample values put in over AT-SPI, and gets its
own value back at the end. Every answer must come at once and make sense: it lies inside the text,
is the text between its offsets, the answers at the offsets of a text tile it, and each contains its
offset. Prints one line an asked text and value: "ok" or "FAIL", the object's name, the value in
quotes and what was found, tab-separated; then "held", the name and the value it holds at the end.
Exits 1 when a call did not answer in time; the calls after it would wait as long each.
Usage: atspi_text.py APPLICATION_NAME SECONDS"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402
from atspi_app import find_application  # noqa: E402

# Japanese, kana, mixed and ASCII, with the spaces and marks that end words and sentences.
SAMPLES = ["佐藤", "さとう　はなこ", "サトウ ハナコ", "千代田区千代田1-1 メゾン東京101号室", "東京都。千代田区！",
           "hanako@example.jp", "Room 201. Second floor", ""]

BOUNDARIES = [
    ("char", pyatspi.TEXT_BOUNDARY_CHAR),
    ("word start", pyatspi.TEXT_BOUNDARY_WORD_START),
    ("word end", pyatspi.TEXT_BOUNDARY_WORD_END),
    ("sentence start", pyatspi.TEXT_BOUNDARY_SENTENCE_START),
    ("sentence end", pyatspi.TEXT_BOUNDARY_SENTENCE_END),
    ("line start", pyatspi.TEXT_BOUNDARY_LINE_START),
    ("line end", pyatspi.TEXT_BOUNDARY_LINE_END),
]

# A call that takes longer has hung; the answers take a millisecond or two.
ANSWER_MS = 2000
SLOW_MS = 500


class Hung(Exception):
    pass


def texts(node, out):
    if node is None:
        return
    try:
        node.queryText()
        out.append(node)
    except NotImplementedError:
        pass
    # The prefecture list's 47 items are no texts.
    if node.getRole() == pyatspi.ROLE_LIST:
        return
    for child in node:
        texts(child, out)


class Asker:
    def __init__(self):
        self.calls = 0
        self.slowest = 0.0
        self.slowest_ever = 0.0

    def ask(self, call, *args):
        started = time.monotonic()
        try:
            answer = call(*args)
        except GLib.Error as error:
            raise Hung(f"{call.__name__}{args} did not answer: {error.message}")
        took = (time.monotonic() - started) * 1000
        self.calls += 1
        self.slowest = max(self.slowest, took)
        self.slowest_ever = max(self.slowest_ever, took)
        return answer


def check_text(asker, text):
    """The faults found in the answers for the value the text holds now, at most a few."""
    value = asker.ask(text.getText, 0, -1)
    length = asker.ask(lambda: text.characterCount)
    faults = []
    if length != len(value):
        faults.append(f"characterCount {length} for {len(value)} characters")
    for name, boundary in BOUNDARIES:
        items = set()
        for offset in range(len(value) + 1):
            at = asker.ask(text.getTextAtOffset, offset, boundary)
            before = asker.ask(text.getTextBeforeOffset, offset, boundary)
            after = asker.ask(text.getTextAfterOffset, offset, boundary)
            for what, (piece, start, end) in (("at", at), ("before", before), ("after", after)):
                if not (0 <= start <= end <= len(value)) or piece != value[start:end]:
                    faults.append(f"{name} {what} {offset}: {piece!r} {start}-{end}")
            piece, start, end = at
            if not start <= offset <= end:
                faults.append(f"{name} at {offset}: {start}-{end} leaves out its offset")
            if offset < len(value):
                if start == end:
                    faults.append(f"{name} at {offset}: nothing")
                items.add((start, end))
            if before[0] and before[2] > start:
                faults.append(f"{name} before {offset}: {before[1]}-{before[2]} reaches into {start}-{end}")
            if after[0] and after[1] < end:
                faults.append(f"{name} after {offset}: {after[1]}-{after[2]} starts inside {start}-{end}")
        # The items at the offsets follow one another from the first character to the last.
        reached = 0
        for start, end in sorted(items):
            if start != reached:
                faults.append(f"{name}: the items {sorted(items)} do not tile the text")
                break
            reached = end
        else:
            if reached != len(value):
                faults.append(f"{name}: the items {sorted(items)} end before the text")
        if name == "char" and any(end - start != 1 for start, end in items):
            faults.append(f"char: items of more than one character {sorted(items)}")
    return value, faults[:5]


def report(asker, node, value, faults):
    status = "FAIL" if faults else "ok"
    found = "; ".join(faults) if faults else f"{asker.calls} calls, slowest {asker.slowest:.0f} ms"
    print(f"{status}\t{node.name}\t'{value}'\t{found}", flush=True)
    asker.calls = 0
    asker.slowest = 0.0


def main():
    Atspi.set_timeout(ANSWER_MS, 15000)
    app = find_application(sys.argv[1], float(sys.argv[2]))
    if app is None:
        sys.exit(f"{sys.argv[1]} did not appear on the accessibility bus")
    nodes = []
    texts(app, nodes)
    asker = Asker()
    try:
        for node in nodes:
            text = node.queryText()
            held, faults = check_text(asker, text)
            report(asker, node, held, faults)
            try:
                editable = node.queryEditableText()
            except NotImplementedError:
                continue
            for sample in SAMPLES:
                asker.ask(editable.setTextContents, sample)
                value, faults = check_text(asker, text)
                report(asker, node, value, faults)
            asker.ask(editable.setTextContents, held)
            print(f"held\t{node.name}\t{asker.ask(text.getText, 0, -1)}", flush=True)
    except Hung as hung:
        print(f"FAIL\t{node.name}\t-\t{hung}", flush=True)
        sys.exit(1)
    if asker.slowest_ever > SLOW_MS:
        print(f"FAIL\tall\t-\tthe slowest answer took {asker.slowest_ever:.0f} ms", flush=True)


main()
