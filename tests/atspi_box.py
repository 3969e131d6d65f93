#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Hears the messages the quiz hands every screen reader (atspi_messages.py)
and, as each comes, reads the window's output box from the accessibility
bus, as a screen reader reads it (its lines joined with LF). The Nth message
must be the first line of TEXT N and the box must read TEXT N: then it says
"read N", and ends with the last; at the first that is not so, it says what
it heard and read, and fails. Says "listening" once it listens.
    atspi_box.py TEXT...
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

from atspi_messages import listen, message_of

texts = sys.argv[1:]
heard = []
failed = False


def read_box(event):
    global failed
    message = message_of(event)
    if not message:
        return
    window = event.source.get_parent()
    boxes = [window.get_child_at_index(i) for i in range(window.get_child_count())]
    box = next(box for box in boxes if box.get_role() == Atspi.Role.TEXT)
    read = Atspi.Text.get_text(box, 0, -1)
    wanted = texts[len(heard)]
    heard.append(wanted)
    if message[1] != wanted.split("\n")[0] or read != wanted:
        print(f"message {len(heard)}: heard {message[1]!r}, the box read {read!r}; the box must read {wanted!r}",
              flush=True)
        failed = True
    else:
        print(f"read {len(heard)}", flush=True)
    if failed or len(heard) == len(texts):
        Atspi.event_quit()


listen(read_box)
sys.exit(1 if failed else 0)
