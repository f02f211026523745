#!/usr/bin/env python3
"""pe_check_test.py x64|x86 program.exe: the header check finds each fault it looks for.

Each case damages a copy of a real program in one place and requires the check to name that
fault (and only that one); the undamaged program passes.
"""
import struct
import sys

import pe_check


def clear_flag(flag):
    def damage(image, data):
        at = image.dll_characteristics_at
        struct.pack_into("<H", data, at, image.dll_characteristics & ~flag)
    return damage


def import_foreign_dll(image, data):
    name = b"KERNEL32.dll"
    at = data.find(name)
    data[at:at + len(name)] = b"libgcc_1.dll"  # same length, so the table stays intact


def drop_manifest(image, data):
    root = image.offset(image.directory(2)[0])
    named, ids = struct.unpack_from("<HH", data, root + 12)
    for i in range(named + ids):
        entry = root + 16 + 8 * i
        if struct.unpack_from("<I", data, entry)[0] == pe_check.RT_MANIFEST:
            struct.pack_into("<I", data, entry, 0x7FFF)  # an unknown resource type instead


def main():
    arch, path = sys.argv[1:]
    original = open(path, "rb").read()
    cases = [
        ("undamaged", None, None),
        ("ASLR flag cleared", clear_flag(pe_check.DYNAMIC_BASE), "no ASLR"),
        ("DEP flag cleared", clear_flag(pe_check.NX_COMPAT), "no DEP"),
        ("an import from a MinGW runtime DLL", import_foreign_dll, "imports from libgcc_1.dll"),
        ("manifest gone", drop_manifest, "no manifest"),
    ]
    if arch == "x64":
        cases.append(("high-entropy flag cleared", clear_flag(pe_check.HIGH_ENTROPY_VA), "no high-entropy ASLR"))
    failed = 0
    for name, damage, expected in cases:
        data = bytearray(original)
        if damage:
            damage(pe_check.Image(original), data)
        found = pe_check.faults(arch, bytes(data))
        ok = found == [] if expected is None else len(found) == 1 and found[0].startswith(expected)
        if not ok:
            failed += 1
            print(f"pe_check_test: {name}: expected {expected or 'no fault'}, found {found}")
    print(f"pe_check_test: {arch}: {len(cases) - failed} of {len(cases)} cases pass")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
