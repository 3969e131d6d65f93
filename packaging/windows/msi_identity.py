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

SUMMARY_STREAM = "\x05SummaryInformation"
END_OF_CHAIN = 0xFFFFFFFE
PID_REVISION_NUMBER = 9  # the package code
PID_CREATED = 12
PID_LAST_SAVED = 13
VT_LPSTR = 0x1E
VT_FILETIME = 0x40
FILETIME_1970 = 116444736000000000  # 1970-01-01 in 100 ns since 1601-01-01


class CompoundFile:
    """The sectors of one stream of an OLE compound file, found through its
    allocation tables, so that the stream's bytes can be changed in place."""

    def __init__(self, data):
        self.data = data
        if data[:8] != bytes.fromhex("d0cf11e0a1b11ae1"):
            raise ValueError("not an OLE compound file")
        sector_shift, mini_shift = struct.unpack_from("<HH", data, 0x1E)
        self.sector_size, self.mini_size = 1 << sector_shift, 1 << mini_shift
        first_directory, = struct.unpack_from("<I", data, 0x30)
        self.mini_cutoff, first_mini_fat, _, first_difat, difat_count = struct.unpack_from(
            "<IIIII", data, 0x38)
        fat_sectors = list(struct.unpack_from("<109I", data, 0x4C))
        per_sector = self.sector_size // 4
        sector = first_difat
        for _ in range(difat_count):
            entries = struct.unpack_from(f"<{per_sector}I", data, self.offset(sector))
            fat_sectors += entries[:-1]
            sector = entries[-1]
        self.fat = []
        for sector in fat_sectors:
            if sector < END_OF_CHAIN - 2:
                self.fat += struct.unpack_from(f"<{per_sector}I", data, self.offset(sector))
        self.mini_fat = [entry for sector in self.chain(first_mini_fat)
                         for entry in struct.unpack_from(f"<{per_sector}I", data, self.offset(sector))]
        self.directory = [self.offset(sector) + start for sector in self.chain(first_directory)
                          for start in range(0, self.sector_size, 128)]
        self.mini_stream = self.chain(self.entry(self.directory[0])[1])

    def offset(self, sector):
        return (sector + 1) * self.sector_size

    def chain(self, sector, table=None):
        table = self.fat if table is None else table
        sectors = []
        while sector != END_OF_CHAIN:
            sectors.append(sector)
            sector = table[sector]
        return sectors

    def entry(self, position):
        name_length, = struct.unpack_from("<H", self.data, position + 0x40)
        name = self.data[position:position + max(name_length - 2, 0)].decode("utf-16-le")
        start, size = struct.unpack_from("<IQ", self.data, position + 0x74)
        return name, start, size & 0xFFFFFFFF if self.sector_size == 512 else size

    def stream_offsets(self, name):
        """The file offset of every byte of the named stream, in order."""
        for position in self.directory:
            entry_name, start, size = self.entry(position)
            if entry_name != name:
                continue
            if size >= self.mini_cutoff:
                return [self.offset(sector) + i for sector in self.chain(start)
                        for i in range(self.sector_size)][:size]
            per_sector = self.sector_size // self.mini_size
            offsets = []
            for mini in self.chain(start, self.mini_fat):
                sector = self.mini_stream[mini // per_sector]
                base = self.offset(sector) + (mini % per_sector) * self.mini_size
                offsets += range(base, base + self.mini_size)
            return offsets[:size]
        raise ValueError(f"no stream {name!r}")


def property_offsets(stream):
    """The offset in the summary stream of each property's typed value."""
    section, = struct.unpack_from("<I", stream, 44)
    count, = struct.unpack_from("<I", stream, section + 4)
    pairs = struct.unpack_from(f"<{2 * count}I", stream, section + 8)
    return {pairs[i]: section + pairs[i + 1] for i in range(0, len(pairs), 2)}


def set_identity(data, namespace, seconds):
    package = CompoundFile(data)
    offsets = package.stream_offsets(SUMMARY_STREAM)
    stream = bytearray(data[i] for i in offsets)
    properties = property_offsets(stream)
    filetime = FILETIME_1970 + seconds * 10_000_000
    for pid in (PID_CREATED, PID_LAST_SAVED):
        kind, = struct.unpack_from("<I", stream, properties[pid])
        if kind != VT_FILETIME:
            raise ValueError(f"summary property {pid} is not a time")
        struct.pack_into("<IQ", stream, properties[pid], VT_FILETIME, filetime)
    kind, length = struct.unpack_from("<II", stream, properties[PID_REVISION_NUMBER])
    code_at = properties[PID_REVISION_NUMBER] + 8
    blank = b"{00000000-0000-0000-0000-000000000000}\0"
    if kind != VT_LPSTR or length != len(blank):
        raise ValueError("the package code is not a UUID in braces")

    def with_code(code):
        stream[code_at:code_at + len(blank)] = code
        for i, byte in zip(offsets, stream):
            data[i] = byte

    with_code(blank)
    code = str(uuid.uuid5(namespace, hashlib.sha256(data).hexdigest())).upper()
    with_code(f"{{{code}}}\0".encode("ascii"))
    return code


def main():
    path, namespace, seconds = sys.argv[1:]
    with open(path, "rb") as package:
        data = bytearray(package.read())
    code = set_identity(data, uuid.UUID(namespace), int(seconds))
    with open(path, "wb") as package:
        package.write(data)
    print(f"{{{code}}}")


if __name__ == "__main__":
    main()
