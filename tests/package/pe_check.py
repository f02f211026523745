#!/usr/bin/env python3
"""pe_check.py x64|x86 program.exe: the hardening a shipped image must keep.

Required: the processor the package is named for; ASLR with its relocations kept, DEP, and
for x64 high-entropy ASLR; imports (plain and delay-loaded) from the system's DLLs only; the
application manifest, asking for no elevation. Exits non-zero with one line per fault.
"""
import struct
import sys
import xml.etree.ElementTree as ET

MACHINES = {"x64": 0x8664, "x86": 0x014C}
DYNAMIC_BASE, HIGH_ENTROPY_VA, NX_COMPAT = 0x0040, 0x0020, 0x0100
RELOCS_STRIPPED = 0x0001
# DLLs every Windows installation has in its system folder; a MinGW runtime DLL (libstdc++,
# libgcc, libwinpthread) is the fault this catches.
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
    "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll",
    "version.dll", "dwmapi.dll", "ntdll.dll", "bcrypt.dll", "ws2_32.dll", "imm32.dll",
    "winmm.dll", "shcore.dll", "propsys.dll", "uuid.dll",
}
RT_MANIFEST = 24


class Image:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE header")
        self.machine, sections, _, _, _, optional_size, self.characteristics = struct.unpack_from("<HHIIIHH", data, pe + 4)
        opt = pe + 24
        self.pe32plus = struct.unpack_from("<H", data, opt)[0] == 0x20B
        self.dll_characteristics_at = opt + 70
        self.dll_characteristics = struct.unpack_from("<H", data, self.dll_characteristics_at)[0]
        dirs = opt + (112 if self.pe32plus else 96)
        count = struct.unpack_from("<I", data, dirs - 4)[0]
        self.directories = [struct.unpack_from("<II", data, dirs + 8 * i) for i in range(count)]
        self.sections = []
        table = opt + optional_size
        for i in range(sections):
            _, vsize, vaddr, rsize, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((vaddr, max(vsize, rsize), raw))

    def offset(self, rva):
        for vaddr, size, raw in self.sections:
            if vaddr <= rva < vaddr + size:
                return raw + rva - vaddr
        raise ValueError(f"address {rva:#x} lies in no section")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def cstring(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii", "replace")

    def imported_dlls(self):
        names = []
        # The import table: 20-byte entries, the name at offset 12; delay imports: 32-byte, at 4.
        for index, size, name_at in ((1, 20, 12), (13, 32, 4)):
            rva, _ = self.directory(index)
            if not rva:
                continue
            at = self.offset(rva)
            while any(self.data[at:at + size]):
                names.append(self.cstring(struct.unpack_from("<I", self.data, at + name_at)[0]))
                at += size
        return names

    def resource(self, kind):
        """The data of the first resource of the given numeric type, or None."""
        rva, _ = self.directory(2)
        if not rva:
            return None
        root = self.offset(rva)

        def entries(table):
            named, ids = struct.unpack_from("<HH", self.data, table + 12)
            for i in range(named + ids):
                yield struct.unpack_from("<II", self.data, table + 16 + 8 * i)

        for ident, target in entries(root):
            if ident == kind:
                table = root + (target & 0x7FFFFFFF)
                # Down the name and language levels to the first data entry.
                while target & 0x80000000:
                    _, target = next(entries(root + (target & 0x7FFFFFFF)))
                data_rva, data_size = struct.unpack_from("<II", self.data, root + target)
                start = self.offset(data_rva)
                return self.data[start:start + data_size]
        return None


def faults(arch, data):
    image = Image(data)
    found = []
    if image.machine != MACHINES[arch]:
        found.append(f"machine {image.machine:#06x}, not {arch}")
    if not image.dll_characteristics & DYNAMIC_BASE:
        found.append("no ASLR (DYNAMIC_BASE)")
    if image.characteristics & RELOCS_STRIPPED or not image.directory(5)[1]:
        found.append("no base relocations: ASLR cannot move the image")
    if not image.dll_characteristics & NX_COMPAT:
        found.append("no DEP (NX_COMPAT)")
    if arch == "x64" and not image.dll_characteristics & HIGH_ENTROPY_VA:
        found.append("no high-entropy ASLR (HIGH_ENTROPY_VA)")
    for dll in image.imported_dlls():
        if dll.lower() not in SYSTEM_DLLS and not dll.lower().startswith("api-ms-win-"):
            found.append(f"imports from {dll}, which is no system DLL")
    manifest = image.resource(RT_MANIFEST)
    if manifest is None:
        found.append("no manifest")
    else:
        try:
            root = ET.fromstring(manifest)
            levels = [e.get("level") for e in root.iter() if e.tag.endswith("requestedExecutionLevel")]
            if levels != ["asInvoker"]:
                found.append(f"the manifest asks for execution level {levels}, not asInvoker")
        except ET.ParseError as error:
            found.append(f"the manifest is no XML: {error}")
    return found


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in MACHINES:
        sys.exit("usage: pe_check.py x64|x86 program.exe")
    arch, path = sys.argv[1:]
    with open(path, "rb") as f:
        found = faults(arch, f.read())
    for fault in found:
        print(f"{path}: {fault}")
    if found:
        sys.exit(1)
    print(f"{path}: {arch}, ASLR, DEP{', high-entropy ASLR' if arch == 'x64' else ''}, system imports only, manifest")


if __name__ == "__main__":
    main()
