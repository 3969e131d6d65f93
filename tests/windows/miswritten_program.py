#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a copy of a Windows program built wrong in one way, for the check
of the program file to refuse:
  qt-import    an import of Qt6Core.dll, which no Windows has, in place of
               VERSION.dll (a name of the same length)
  icon         an icon that is not the build's ICO (ICON), one byte changed
  console      its PE subsystem a console program's (3), not a window's (2)
  english      its version strings and translation for English (0409), not
               Bulgarian (0402)
  windows-1251 its version strings and translation in Windows-1251 (04E3),
               not Unicode (04B0)
  translation  its translation naming English while the strings stay
               Bulgarian
   miswritten_program.py PROGRAM COPY FAULT [ICON]"""
import struct
import sys


def utf16(text):
    return text.encode("utf-16-le")


def replace_once(data, old, new):
    """`data` with the one `old` in it replaced by `new`, of its length."""
    if data.count(old) != 1:
        sys.exit(f"not one {old!r} in the program, but {data.count(old)}")
    at = data.index(old)
    data[at:at + len(old)] = new


def set_subsystem(data, subsystem):
    # The optional header follows the PE signature and the file header; its
    # subsystem field is at the same place in PE32 and PE32+.
    header = struct.unpack_from("<I", data, 0x3C)[0]
    if data[header:header + 4] != b"PE\0\0":
        sys.exit("not a PE file")
    struct.pack_into("<H", data, header + 4 + 20 + 68, subsystem)


def set_translation(data, language, codepage):
    # The Translation value: its key, the padding to a 32-bit boundary, then
    # the language and codepage pair.
    key = utf16("Translation\0")
    at = data.find(key)
    if at < 0 or data.find(key, at + 1) >= 0:
        sys.exit("not one Translation value in the program")
    value = (at + len(key) + 3) & ~3
    struct.pack_into("<HH", data, value, language, codepage)


def main():
    program, copy, fault = sys.argv[1:4]
    with open(program, "rb") as file:
        data = bytearray(file.read())
    if fault == "qt-import":
        replace_once(data, b"VERSION.dll\0", b"Qt6Core.dll\0")
    elif fault == "icon":
        # The ICO's one image follows its 6-byte header and 16-byte entry.
        with open(sys.argv[4], "rb") as file:
            image = file.read()[22:]
        middle = len(image) // 2
        replace_once(data, image, image[:middle] + bytes([image[middle] ^ 0xFF]) + image[middle + 1:])
    elif fault == "console":
        set_subsystem(data, 3)
    elif fault == "english":
        replace_once(data, utf16("040204B0"), utf16("040904B0"))
        set_translation(data, 0x0409, 0x04B0)
    elif fault == "windows-1251":
        replace_once(data, utf16("040204B0"), utf16("040204E3"))
        set_translation(data, 0x0402, 0x04E3)
    elif fault == "translation":
        set_translation(data, 0x0409, 0x04B0)
    else:
        sys.exit(f"no fault {fault!r}")
    with open(copy, "wb") as file:
        file.write(data)


main()
