#!/usr/bin/python3
"""Checks what Zarnel Slots.exe carries: its version information field by field and in
order, its icon group, its pictures and manifest, the window face's stand-in with its
licence, that it needs no DLL besides the system's own, and that its header names the
Windows it needs (10.0).

Usage: check-exe.py "Zarnel Slots.exe" SOURCE_DIR VERSION FACE_DIR LICENSE_DIR
VERSION is the project's version, MAJOR.MINOR.PATCH; FACE_DIR holds the Liberation Sans Narrow
files and LICENSE_DIR their copyright file, as Debian's fonts-liberation installs them.
"""

import os
import struct
import sys

import pefile

RT_ICON, RT_RCDATA, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 10, 14, 16, 24
LANG_NEUTRAL, LANG_EN_US = 0, 1033

# Windows' own DLLs that a plain Win32 program may import; the MinGW runtime DLLs
# (libstdc++-6, libgcc_s_seh-1, libwinpthread-1) are not among them.
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
    "oleacc.dll", "oleaut32.dll", "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "uxtheme.dll", "windowscodecs.dll",
}


MAJOR, MINOR, PATCH = (int(part) for part in sys.argv[3].split(".")) if len(sys.argv) == 6 \
    else (0, 0, 0)
SHORT_VERSION = f"{MAJOR}.{MINOR:02d}"

STRINGS = [
    ("CompanyName", "Zarnel Slots developers"),
    ("ProductName", "Zarnel Slots"),
    ("FileVersion", SHORT_VERSION),
    ("ProductVersion", SHORT_VERSION),
    ("InternalName", "Zarnel Slots"),
    ("OriginalFilename", "Zarnel Slots.exe"),
]

failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


def resources(pe, kind):
    """{(id or name, language): bytes} of one resource type."""
    found = {}
    for type_entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if type_entry.id != kind:
            continue
        for name_entry in type_entry.directory.entries:
            key = name_entry.id if name_entry.name is None else str(name_entry.name)
            for lang_entry in name_entry.directory.entries:
                data = lang_entry.data.struct
                found[(key, lang_entry.id)] = pe.get_data(data.OffsetToData, data.Size)
    return found


def version_block(data, at=0):
    """One node of the VS_VERSIONINFO tree: (key, type, value bytes, children), end offset."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_at = at + 6
    key_end = key_at
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_at:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    value_bytes = value_length * 2 if kind == 1 else value_length
    value = data[value_at:value_at + value_bytes]
    children = []
    child_at = (value_at + value_bytes + 3) & ~3
    while child_at < end:
        child, child_end = version_block(data, child_at)
        children.append(child)
        child_at = (child_end + 3) & ~3
    return (key, kind, value, children), end


def check_version(pe):
    blocks = resources(pe, RT_VERSION)
    expect("version resources (id, language)", sorted(blocks), [(1, LANG_EN_US)])
    if (1, LANG_EN_US) not in blocks:
        return
    (key, _, fixed, children), _ = version_block(blocks[(1, LANG_EN_US)])
    expect("version root key", key, "VS_VERSION_INFO")
    fields = struct.unpack("<13I", fixed)
    names = ("Signature StrucVersion FileVersionMS FileVersionLS ProductVersionMS "
             "ProductVersionLS FileFlagsMask FileFlags FileOS FileType FileSubtype "
             "FileDateMS FileDateLS").split()
    version_ms, version_ls = MAJOR << 16 | MINOR, PATCH << 16
    want = (0xFEEF04BD, 0x00010000, version_ms, version_ls, version_ms, version_ls, 0, 0, 4, 1,
            0, 0, 0)
    for name, got, wanted in zip(names, fields, want):
        expect(f"fixed version {name}", got, wanted)

    expect("version blocks", [c[0] for c in children], ["StringFileInfo", "VarFileInfo"])
    for child_key, _, _, grandchildren in children:
        if child_key == "StringFileInfo":
            expect("string tables", [g[0] for g in grandchildren], ["040904B0"])
            for _, _, _, entries in grandchildren[:1]:
                got = [(k, v.decode("utf-16-le").rstrip("\0"), t) for k, t, v, _ in entries]
                expect("string table, in order", got, [(k, v, 1) for k, v in STRINGS])
        elif child_key == "VarFileInfo":
            expect("VarFileInfo entries", [g[0] for g in grandchildren], ["Translation"])
            for _, _, value, _ in grandchildren[:1]:
                expect("translation", list(struct.unpack("<%dH" % (len(value) // 2), value)),
                       [0x0409, 1200])


def check_icons(pe, ico_path):
    ico = open(ico_path, "rb").read()
    _, _, count = struct.unpack_from("<HHH", ico, 0)
    ico_images = []
    for n in range(count):
        entry = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * n)
        ico_images.append(ico[entry[7]:entry[7] + entry[6]])

    groups = resources(pe, RT_GROUP_ICON)
    expect("icon groups (id, language)", sorted(groups), [(1, LANG_NEUTRAL)])
    icons = resources(pe, RT_ICON)
    expect("icon images (id, language)", sorted(icons),
           [(30001, LANG_NEUTRAL), (30002, LANG_NEUTRAL), (30003, LANG_NEUTRAL)])
    group = groups.get((1, LANG_NEUTRAL))
    if group is None:
        return
    expect("group header (reserved, type, count)", struct.unpack_from("<HHH", group, 0), (0, 1, 3))
    expect("group size", len(group), 6 + 3 * 14)
    # width, height, colours, reserved, planes, bit count, bytes, id
    want = [(32, 32, 2, 0, 1, 1, 30001), (32, 32, 16, 0, 1, 4, 30002), (16, 16, 16, 0, 1, 4, 30003)]
    for n, wanted in enumerate(want):
        w, h, colours, res, planes, bits, size, image_id = struct.unpack_from(
            "<BBBBHHIH", group, 6 + 14 * n)
        expect(f"group entry {n}", (w, h, colours, res, planes, bits, image_id), wanted)
        image = icons.get((image_id, LANG_NEUTRAL), b"")
        expect(f"group entry {n} bytes", size, len(image))
        # A DIB with its mask: the header's height counts both halves.
        header = struct.unpack_from("<IiiHH", image, 0) if len(image) >= 14 else None
        expect(f"image {image_id} header (size, width, height, planes, bits)", header,
               (40, w, 2 * h, 1, bits))
        expect(f"image {image_id} is the icon file's image {n}", image == ico_images[n], True)


def check_embedded(pe, source_dir):
    pictures = resources(pe, RT_RCDATA)
    for n in range(1, 5):
        path = os.path.join(source_dir, "assets", "symbols", f"symbol{n}.jpg")
        embedded = [data for (name, _), data in pictures.items() if name == f"SYMBOL{n}"]
        expect(f"picture SYMBOL{n} is {path}", embedded == [open(path, "rb").read()], True)
    manifests = resources(pe, RT_MANIFEST)
    expect("manifest (id, language)", sorted(manifests), [(1, LANG_NEUTRAL)])
    manifest = manifests.get((1, LANG_NEUTRAL), b"").decode("utf-8")
    expect("manifest declares per-monitor DPI awareness", "PerMonitorV2" in manifest, True)
    expect("manifest carries the version", f'version="{MAJOR}.{MINOR}.{PATCH}.0"' in manifest, True)


def check_faces(pe, face_dir, license_dir):
    embedded = resources(pe, RT_RCDATA)
    for name, path in (
            ("STANDIN_REGULAR", os.path.join(face_dir, "LiberationSansNarrow-Regular.ttf")),
            ("STANDIN_BOLD", os.path.join(face_dir, "LiberationSansNarrow-Bold.ttf")),
            ("STANDIN_LICENSE", os.path.join(license_dir, "copyright"))):
        found = [data for (key, _), data in embedded.items() if key == name]
        expect(f"{name} is {path}", found == [open(path, "rb").read()], True)


def check_imports(pe):
    expect("machine", pe.FILE_HEADER.Machine, 0x8664)
    expect("subsystem (2: Windows GUI)", pe.OPTIONAL_HEADER.Subsystem, 2)
    header = pe.OPTIONAL_HEADER
    expect("OS version", (header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion),
           (10, 0))
    expect("subsystem version", (header.MajorSubsystemVersion, header.MinorSubsystemVersion),
           (10, 0))
    dlls = sorted(entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT)
    delayed = getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", [])
    dlls += sorted(entry.dll.decode().lower() for entry in delayed)
    expect("imports of DLLs that are not Windows' own", [d for d in dlls if d not in SYSTEM_DLLS], [])
    print("imports:", " ".join(dlls))


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    exe, source_dir, face_dir, license_dir = sys.argv[1], sys.argv[2], sys.argv[4], sys.argv[5]
    pe = pefile.PE(exe)
    check_version(pe)
    check_icons(pe, os.path.join(source_dir, "assets", "icon", "zarnel-slots.ico"))
    check_embedded(pe, source_dir)
    check_faces(pe, face_dir, license_dir)
    check_imports(pe)
    print(f"{os.path.basename(exe)}: {os.path.getsize(exe)} bytes")
    if failures:
        print("\n".join("FAIL " + f for f in failures))
        sys.exit(1)
    print("version information, icon group, pictures, faces, manifest, imports and header as "
          "expected")


if __name__ == "__main__":
    main()
