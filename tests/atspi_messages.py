#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes down, one a line, the messages the accessibility bus hands every
screen reader, as they come: each announcement with its politeness
("announcement polite TEXT"), and each notification that appears ("shown
notification TEXT"). Politeness is for the screen reader to honour (a polite
announcement waits for what is being said, an assertive one cuts in), and
Orca 48 speaks both alike, so it shows here and not in Orca's speech. Says
"listening" once it listens.
    atspi_messages.py
"""
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

# AT-SPI's live-region levels, which an announcement's first detail holds.
POLITENESS = {0: "off", 1: "polite", 2: "assertive"}


def heard(event):
    if event.type == "object:announcement":
        line = f"announcement {POLITENESS.get(event.detail1, event.detail1)} {event.any_data}"
    elif event.detail1 and event.source.get_role() == Atspi.Role.NOTIFICATION:
        line = f"shown notification {event.source.get_name()}"
    else:
        return
    print(line, flush=True)


listener = Atspi.EventListener.new(heard)
listener.register("object:announcement")
listener.register("object:state-changed:showing")
print("listening", flush=True)
Atspi.event_main()
