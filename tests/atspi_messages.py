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
# The events that carry a program's messages to a screen reader.
MESSAGE_EVENTS = ("object:announcement", "object:state-changed:showing")


def message_of(event):
    """The message an event hands a screen reader, as (kind, text), or None."""
    if event.type == "object:announcement":
        return f"announcement {POLITENESS.get(event.detail1, event.detail1)}", event.any_data
    if event.detail1 and event.source.get_role() == Atspi.Role.NOTIFICATION:
        # The name is the message; the one cached from the last is stale
        # unless someone listens to names changing.
        event.source.clear_cache()
        return "shown notification", event.source.get_name()
    return None


def listen(heard):
    """Calls heard(event) for every event that may carry a message, once it
    listens, until Atspi.event_quit()."""
    listener = Atspi.EventListener.new(heard)
    for event in MESSAGE_EVENTS:
        listener.register(event)
    print("listening", flush=True)
    Atspi.event_main()


def write_down(event):
    message = message_of(event)
    if message:
        print(" ".join(message), flush=True)


if __name__ == "__main__":
    listen(write_down)
