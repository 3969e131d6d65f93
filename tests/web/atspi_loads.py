#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes down, one a line, each web page that a browser on the accessibility
bus tells has finished loading ("loaded TITLE"), as the browser sends the
event, to every screen reader at once. Says "listening" once it listens.
    atspi_loads.py
"""
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi


def loaded(event):
    print(f"loaded {event.source.get_name()}", flush=True)


listener = Atspi.EventListener.new(loaded)
listener.register("document:load-complete")
print("listening", flush=True)
Atspi.event_main()
