#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the record of the releases (releases.toml) and writes what the build
makes of it:
   releases.py RECORD version        the newest version, its date and the date's
                                     time in seconds since 1970 (UTC), as a CMake list
   releases.py RECORD changelog PACKAGE MAINTAINER OUTPUT
                                     the Debian changelog
   releases.py RECORD appstream      the AppStream <release> entries
A record that the build could not use (a missing field, a version that is not
MAJOR.MINOR.PATCH, releases out of order) stops it with a message naming the
fault."""
import datetime
import email.utils
import re
import sys
import textwrap
import tomllib
from xml.sax.saxutils import escape, quoteattr


def fail(record_path, message):
    sys.exit(f"{record_path}: {message}")


def read_releases(record_path):
    with open(record_path, "rb") as record:
        try:
            releases = tomllib.load(record).get("release", [])
        except tomllib.TOMLDecodeError as error:
            fail(record_path, error)
    if not releases:
        fail(record_path, "no [[release]] entry")
    newer = None
    for release in releases:
        version = release.get("version", "")
        if not re.fullmatch(r"(0|[1-9][0-9]*)(\.(0|[1-9][0-9]*)){2}", str(version)):
            fail(record_path, f"version {version!r} is not MAJOR.MINOR.PATCH")
        if not isinstance(release.get("date"), datetime.date):
            fail(record_path, f"{version}: the date is not a date (YYYY-MM-DD)")
        notes = release.get("notes")
        if not notes or not all(isinstance(note, str) and note.strip() for note in notes):
            fail(record_path, f"{version}: the notes are not a list of texts")
        release["key"] = tuple(int(part) for part in version.split("."))
        if newer and (release["key"] >= newer["key"] or release["date"] > newer["date"]):
            fail(record_path, f"{version} is listed after {newer['version']}: the newest comes first")
        newer = release
    return releases


def midnight(release):
    """The start of the release's day in UTC: the record holds days, not times."""
    return datetime.datetime.combine(release["date"], datetime.time(), datetime.timezone.utc)


def changelog(releases, package, maintainer):
    entries = []
    for release in releases:
        notes = "\n".join(
            textwrap.fill(note, width=78, initial_indent="  * ", subsequent_indent="    ")
            for note in release["notes"])
        entries.append(f"{package} ({release['version']}) unstable; urgency=medium\n\n{notes}\n\n"
                       f" -- {maintainer}  {email.utils.format_datetime(midnight(release))}\n")
    return "\n".join(entries)


def appstream(releases):
    entries = []
    for release in releases:
        notes = "".join(f"          <li>{escape(note)}</li>\n" for note in release["notes"])
        entries.append(f"    <release version={quoteattr(release['version'])}"
                       f" date=\"{release['date'].isoformat()}\">\n"
                       f"      <description>\n        <ul>\n{notes}        </ul>\n"
                       f"      </description>\n    </release>\n")
    return "".join(entries)


def main():
    record_path, what, *arguments = sys.argv[1:]
    releases = read_releases(record_path)
    if what == "version":
        newest = releases[0]
        print(f"{newest['version']};{newest['date'].isoformat()};{int(midnight(newest).timestamp())}", end="")
    elif what == "changelog":
        package, maintainer, output = arguments
        with open(output, "w", encoding="utf-8") as out:
            out.write(changelog(releases, package, maintainer))
    elif what == "appstream":
        print(appstream(releases), end="")
    else:
        sys.exit(f"releases.py: no such output: {what}")


if __name__ == "__main__":
    main()
