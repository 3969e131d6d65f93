#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives a Windows Installer package the package code and times that its
contents decide, in place of those that wixl draws and reads from the clock:
the times in its summary information ("Created", "Last saved") become the
given time, and the package code a name-based UUID (version 5), in the given
namespace, of the package's bytes with a blank package code. The same
contents thus give the same file, and any other contents another code.
   msi_identity.py PACKAGE NAMESPACE SECONDS_SINCE_1970
Prints the package code."""
import hashlib
import struct
import sys
import uuid

import olefile

SUMMARY_STREAM = "\x05SummaryInformation"
PID_REVISION_NUMBER = 9  # the package code
PID_CREATED = 12
PID_LAST_SAVED = 13
VT_LPSTR = 0x1E
VT_FILETIME = 0x40
FILETIME_1970 = 116444736000000000  # 1970-01-01 in 100 ns since 1601-01-01
BLANK_CODE = b"{00000000-0000-0000-0000-000000000000}\0"


def property_offsets(stream):
    """The offset in the summary stream of each property's typed value."""
    section, = struct.unpack_from("<I", stream, 44)
    count, = struct.unpack_from("<I", stream, section + 4)
    pairs = struct.unpack_from(f"<{2 * count}I", stream, section + 8)
    return {pairs[i]: section + pairs[i + 1] for i in range(0, len(pairs), 2)}


def rewrite_summary(path, change):
    """Has `change` edit the package's summary stream, which keeps its size,
    and writes it back in place."""
    package = olefile.OleFileIO(path, write_mode=True)
    try:
        stream = bytearray(package.openstream(SUMMARY_STREAM).read())
        change(stream)
        package.write_stream(SUMMARY_STREAM, bytes(stream))
    finally:
        package.close()


def set_identity(path, namespace, seconds):
    filetime = FILETIME_1970 + seconds * 10_000_000

    def times_and_blank_code(stream):
        properties = property_offsets(stream)
        for pid in (PID_CREATED, PID_LAST_SAVED):
            kind, = struct.unpack_from("<I", stream, properties[pid])
            if kind != VT_FILETIME:
                raise ValueError(f"summary property {pid} is not a time")
            struct.pack_into("<IQ", stream, properties[pid], VT_FILETIME, filetime)
        kind, length = struct.unpack_from("<II", stream, properties[PID_REVISION_NUMBER])
        if kind != VT_LPSTR or length != len(BLANK_CODE):
            raise ValueError("the package code is not a UUID in braces")
        set_code(stream, BLANK_CODE)

    def set_code(stream, code):
        code_at = property_offsets(stream)[PID_REVISION_NUMBER] + 8
        stream[code_at:code_at + len(code)] = code

    rewrite_summary(path, times_and_blank_code)
    with open(path, "rb") as package:
        code = str(uuid.uuid5(namespace, hashlib.sha256(package.read()).hexdigest())).upper()
    rewrite_summary(path, lambda stream: set_code(stream, f"{{{code}}}\0".encode("ascii")))
    return code


def main():
    path, namespace, seconds = sys.argv[1:]
    print(f"{{{set_identity(path, uuid.UUID(namespace), int(seconds))}}}")


if __name__ == "__main__":
    main()
