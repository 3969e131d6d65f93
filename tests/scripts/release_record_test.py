#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the record of the releases becomes, from a record of two releases:
the version and its day that the build takes, the Debian changelog that apt
and the package's users read, and the AppStream releases that a software
centre shows; and the records that the build must refuse, each with a message
naming the fault. Runs the record's tool under a time zone east of UTC, where
a day read as local time starts two hours early. And the time that the build
writes into the files that keep one: the commit's, in a clone as git tells it
and in the source archive made from it as the archive holds it; the
SOURCE_DATE_EPOCH a packager gives; the release's day in a tree that is
neither; and the manual pages' month, in English and in Bulgarian.
   release_record_test.py RELEASES_TOOL CMAKE"""
import os
import shutil
import subprocess
import sys
import tempfile

TOOL, CMAKE = sys.argv[1:3]
FOLDER = os.path.dirname(os.path.abspath(TOOL))

TWO_RELEASES = """\
[[release]]
version = "1.10.0"
date = 2027-03-01
notes = [
    "Answers & <hints> in one window, with a note long enough that the changelog wraps it at its width.",
    "Second note.",
]

[[release]]
version = "1.9.2"
date = 2026-12-18
notes = ["First release."]
"""

CHANGELOG = """\
hardware-quiz (1.10.0) unstable; urgency=medium

  * Answers & <hints> in one window, with a note long enough that the
    changelog wraps it at its width.
  * Second note.

 -- A Maintainer <a@example.org>  Mon, 01 Mar 2027 00:00:00 +0000

hardware-quiz (1.9.2) unstable; urgency=medium

  * First release.

 -- A Maintainer <a@example.org>  Fri, 18 Dec 2026 00:00:00 +0000
"""

APPSTREAM = """\
    <release version="1.10.0" date="2027-03-01">
      <description>
        <ul>
          <li>Answers &amp; &lt;hints&gt; in one window, with a note long enough that the changelog wraps it at its width.</li>
          <li>Second note.</li>
        </ul>
      </description>
    </release>
    <release version="1.9.2" date="2026-12-18">
      <description>
        <ul>
          <li>First release.</li>
        </ul>
      </description>
    </release>
"""


def release(version, date, notes='["A note."]'):
    return f'[[release]]\nversion = "{version}"\ndate = {date}\nnotes = {notes}\n\n'


# Records the build must refuse: the name of the fault, the record, and what
# the message must say.
REFUSED = [
    ("no release", "", "no [[release]] entry"),
    ("a version of two parts", release("1.0", "2027-01-01"), "'1.0' is not MAJOR.MINOR.PATCH"),
    ("a leading zero", release("1.02.0", "2027-01-01"), "'1.02.0' is not MAJOR.MINOR.PATCH"),
    ("no date", '[[release]]\nversion = "1.0.0"\nnotes = ["A note."]\n',
     "1.0.0: the date is not a date"),
    ("no notes", release("1.0.0", "2027-01-01", "[]"), "1.0.0: the notes are not a list of texts"),
    ("a blank note", release("1.0.0", "2027-01-01", '["A note.", "  "]'),
     "1.0.0: the notes are not a list of texts"),
    ("the older first", release("1.0.0", "2027-01-01") + release("1.1.0", "2027-02-01"),
     "1.1.0 is listed after 1.0.0: the newest comes first"),
    ("one version twice", release("1.0.0", "2027-02-01") + release("1.0.0", "2027-01-01"),
     "1.0.0 is listed after 1.0.0"),
    ("the newer version of the earlier day", release("1.1.0", "2027-01-01")
     + release("1.0.0", "2027-02-01"), "1.0.0 is listed after 1.1.0"),
]

failures = []


def check(name, condition, detail):
    if not condition:
        failures.append(f"{name}: {detail}")


def run(record_text, *arguments):
    with tempfile.TemporaryDirectory() as folder:
        record = os.path.join(folder, "releases.toml")
        with open(record, "w", encoding="utf-8") as out:
            out.write(record_text)
        output = os.path.join(folder, "changelog")
        if arguments[:1] == ("changelog",):
            arguments += (output,)
        environment = dict(os.environ, TZ="Europe/Sofia")
        result = subprocess.run([sys.executable, TOOL, record, *arguments], capture_output=True,
                                text=True, env=environment)
        written = None
        if os.path.exists(output):
            with open(output, encoding="utf-8") as changelog:
                written = changelog.read()
        return result, written


result, _ = run(TWO_RELEASES, "version")
# 2027-03-01 00:00 UTC
check("version", result.stdout == "1.10.0;2027-03-01;1803859200",
      f"printed {result.stdout!r} (status {result.returncode}, {result.stderr.strip()})")

result, written = run(TWO_RELEASES, "changelog", "hardware-quiz", "A Maintainer <a@example.org>")
check("changelog", written == CHANGELOG,
      f"wrote\n{written}\nnot\n{CHANGELOG}(status {result.returncode}, {result.stderr.strip()})")

result, _ = run(TWO_RELEASES, "appstream")
check("appstream", result.stdout == APPSTREAM,
      f"printed\n{result.stdout}\nnot\n{APPSTREAM}(status {result.returncode}, {result.stderr.strip()})")

for name, record_text, message in REFUSED:
    result, _ = run(record_text, "version")
    check(f"refuses {name}", result.returncode != 0 and message in result.stderr,
          f"status {result.returncode}, said {result.stderr.strip()!r}, not {message!r}")



def commit_time(folder):
    script = os.path.join(folder, "commit_time.cmake")
    return subprocess.run([CMAKE, "-P", script], capture_output=True, text=True).stdout.strip()


git = subprocess.run(["git", "-C", FOLDER, "log", "-1", "--format=%ct"], capture_output=True,
                     text=True) if shutil.which("git") else None
commit_checks = 0
if git and git.returncode == 0:
    commit_checks = 2
    check("commit time in the clone", commit_time(FOLDER) == git.stdout.strip(),
          f"printed {commit_time(FOLDER)!r}, git tells {git.stdout.strip()!r}")
    with tempfile.TemporaryDirectory() as unpacked:
        top = subprocess.run(["git", "-C", FOLDER, "rev-parse", "--show-toplevel"],
                             capture_output=True, text=True, check=True).stdout.strip()
        # The archive's filled-in file beside this tree's script.
        filled = os.path.relpath(os.path.join(FOLDER, "commit-time.txt"), top)
        archive = subprocess.run(["git", "-C", top, "archive", "HEAD", filled],
                                 capture_output=True, check=True).stdout
        subprocess.run(["tar", "-x", "-C", unpacked], input=archive, check=True)
        folder = os.path.dirname(os.path.join(unpacked, filled))
        shutil.copy(os.path.join(FOLDER, "commit_time.cmake"), folder)
        from_archive = commit_time(folder)
        check("commit time in the archive", from_archive == git.stdout.strip(),
              f"printed {from_archive!r}, git tells {git.stdout.strip()!r}")
else:
    print("no git or no clone: the commit's time is not tried")



def configure(folder, environment):
    """The values the build takes from the record, in a project of its own."""
    build = os.path.join(folder, "build")
    result = subprocess.run([CMAKE, "-S", folder, "-B", build], capture_output=True, text=True,
                            env=environment)
    values = dict(line.split("=", 1)[1].split(":", 1) for line in result.stdout.splitlines()
                  if line.startswith("-- value="))
    shutil.rmtree(build)
    return values, result


# A tree with the record's tools and the record of two releases, neither a
# clone nor an archive.
with tempfile.TemporaryDirectory() as tree:
    shutil.copytree(FOLDER, os.path.join(tree, "tools", "release_record"))
    with open(os.path.join(tree, "tools", "release_record", "commit-time.txt"), "w") as unfilled:
        unfilled.write("$Format:%ct$\n")
    with open(os.path.join(tree, "releases.toml"), "w", encoding="utf-8") as record:
        record.write(TWO_RELEASES)
    with open(os.path.join(tree, "CMakeLists.txt"), "w", encoding="utf-8") as project:
        project.write("cmake_minimum_required(VERSION 3.25)\n"
                      "include(tools/release_record/release_record.cmake)\n"
                      "project(probe NONE)\n"
                      "foreach(name QUIZ_SOURCE_DATE_EPOCH QUIZ_RELEASE_MONTH QUIZ_RELEASE_MONTH_BG)\n"
                      "    message(STATUS \"value=${name}:${${name}}\")\n"
                      "endforeach()\n")
    environment = {name: value for name, value in os.environ.items() if name != "SOURCE_DATE_EPOCH"}
    values, result = configure(tree, environment)
    check("the release's day when there is no commit",
          values.get("QUIZ_SOURCE_DATE_EPOCH") == "1803859200", f"{values} {result.stderr}")
    check("the manual pages' month", values.get("QUIZ_RELEASE_MONTH") == "March 2027"
          and values.get("QUIZ_RELEASE_MONTH_BG") == "март 2027", f"{values} {result.stderr}")
    values, result = configure(tree, dict(environment, SOURCE_DATE_EPOCH="1234567890"))
    check("the packager's SOURCE_DATE_EPOCH", values.get("QUIZ_SOURCE_DATE_EPOCH") == "1234567890",
          f"{values} {result.stderr}")

checks = 6 + len(REFUSED) + commit_checks
for failure in failures:
    print(failure, file=sys.stderr)
print(f"{checks - len(failures)} of {checks} checks of the record's tools passed")
sys.exit(1 if failures else 0)
