#!/usr/bin/env python3
"""reproducible_zip.py archive.zip folder: zips the folder (its name the top entry) so that
the same files give the same bytes: entries in name order, every time set to
SOURCE_DATE_EPOCH (UTC), fixed permissions, no extra fields."""
import os
import sys
import time
import zipfile


def main():
    archive, folder = sys.argv[1:]
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    # The zip format counts from 1980 and keeps even seconds.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    folder = os.path.abspath(folder)
    top = os.path.basename(folder)
    entries = [top + "/"]
    for parent, dirs, files in os.walk(folder):
        rel = os.path.relpath(parent, folder).replace(os.sep, "/")
        prefix = top if rel == "." else f"{top}/{rel}"
        entries += [f"{prefix}/{d}/" for d in dirs] + [f"{prefix}/{f}" for f in files]
    with zipfile.ZipFile(archive, "w") as out:
        for path in sorted(entries):
            info = zipfile.ZipInfo(path, stamp)
            info.create_system = 0  # MS-DOS attributes only: nothing of the packing machine
            if path.endswith("/"):
                info.external_attr = 0x10  # directory
                out.writestr(info, b"")
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(os.path.join(os.path.dirname(folder), path), "rb") as f:
                    out.writestr(info, f.read(), compresslevel=9)


if __name__ == "__main__":
    main()
