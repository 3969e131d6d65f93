#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a Windows program's version resource (its VS_VERSIONINFO, as
`wrestool -x --raw --type=version` writes it, on standard input) says, as
Explorer reads it: a line "translation LANGUAGE CODEPAGE" for each pair of
its VarFileInfo, then for each string table of its StringFileInfo a line
"block KEY" and a line "NAME=VALUE" for each of its strings, the language
and codepage in hexadecimal as the keys write them.
   windows_version_info.py < VERSION_RESOURCE"""
import struct
import sys


def align(offset):
    return (offset + 3) & ~3


def node(data, offset):
    """The key, value and children of the node at `offset`."""
    length, value_length, text = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    value_size = value_length * 2 if text else value_length
    value = data[value_start:value_start + value_size]
    children = []
    child = align(value_start + value_size)
    while child < end:
        children.append(node(data, child))
        child = align(child + struct.unpack_from("<H", data, child)[0])
    return key, value, children


def main():
    key, _, children = node(sys.stdin.buffer.read(), 0)
    if key != "VS_VERSION_INFO":
        sys.exit(f"not a version resource: {key!r}")
    for name, _, blocks in children:
        if name == "VarFileInfo":
            for _, value, _ in blocks:
                for language, codepage in struct.iter_unpack("<HH", value):
                    print(f"translation {language:04X} {codepage:04X}")
        elif name == "StringFileInfo":
            for block, _, strings in blocks:
                print(f"block {block}")
                for string, value, _ in strings:
                    print(f"{string}={value.decode('utf-16-le').rstrip(chr(0))}")


main()
