# SPDX-License-Identifier: GPL-3.0-or-later
"""Closes a run of a build's test suite on its count, from the JUnit file that
ctest wrote into the build folder: first the random walk's seed and the reason
of any test that skipped itself, then "<suite>: N passed, M skipped, K failed",
where the suite is the build folder's name. Fails when a test failed.

    suite_summary.py BUILD_DIR
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

build = sys.argv[1]
suite = ElementTree.parse(os.path.join(build, "junit.xml")).getroot()
for output in suite.iter("system-out"):
    for line in (output.text or "").splitlines():
        if "random walk:" in line or ": skipped, " in line:
            print(re.sub(r"^QINFO *: *", "", line))
tests, failed, skipped, disabled = (int(suite.get(name)) for name in
                                    ("tests", "failures", "skipped", "disabled"))
skipped += disabled
print(f"{os.path.basename(os.path.normpath(build))}: {tests - failed - skipped} passed, "
      f"{skipped} skipped, {failed} failed")
sys.exit(1 if failed else 0)
