#!/usr/bin/env bash
# Builds a sample home for the file-scan benchmarks: the four user folders with nested project folders
# (about 110,000 files by default, a few GB), exact copies and near copies among them, old and recent dates,
# and the library folders the System Data breakdown measures. No hidden files, links, hard links or bundles
# in the user folders, so other tools walk exactly what the scanners walk. Deterministic for a given count.
#
#   bench/make-tree.sh [HOME_DIR [FILE_COUNT]]      (default /tmp/tovrel-bench-home, 110000)
set -euo pipefail
target="${1:-/tmp/tovrel-bench-home}"
count="${2:-110000}"
if [ -e "$target" ]; then
    echo "$target exists; remove it first" >&2
    exit 1
fi
python3 - "$target" "$count" <<'PY'
import os, random, sys, time

home, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(20240601)
now = time.time()
day = 86400

def dated(path, days_ago):
    # Keep clear of the 30- and 90-day lines, where calendar days and 24-hour periods can disagree.
    for line in (30, 90):
        if abs(days_ago - line) < 1.5:
            days_ago += 3
    stamp = int((now - days_ago * day) * 1e9)
    os.utime(path, ns=(stamp, stamp))

def write(path, data, days_ago):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    dated(path, days_ago)

def size_of_file():
    r = rng.random()
    if r < 0.84: return rng.randint(100, 16 * 1024)
    if r < 0.99: return rng.randint(16 * 1024, 64 * 1024)
    if r < 0.999: return rng.randint(128 * 1024, 2 * 1024 * 1024)
    return rng.randint(4 * 1024 * 1024, 16 * 1024 * 1024)

roots = ["Downloads", "Desktop", "Documents", "Movies"]
folders = []
for root in roots:
    for project in range(count // 200):
        for sub in range(rng.randint(0, 3)):
            folders.append(f"{root}/project-{project:04d}/part-{sub}")
        folders.append(f"{root}/project-{project:04d}")
extensions = ["txt", "pdf", "jpg", "mov", "zip", "bin", "csv", "dmg"]

written = []
n = 0
while n < count:
    folder = rng.choice(folders)
    name = f"file-{n:06d}.{rng.choice(extensions)}"
    path = os.path.join(home, folder, name)
    r = rng.random()
    if written and r < 0.05:
        # An exact copy of an earlier file, somewhere else.
        source = rng.choice(written)
        with open(source, "rb") as f:
            data = f.read()
    elif written and r < 0.06:
        # The same size and the same start as an earlier file, but a different last byte.
        source = rng.choice(written)
        with open(source, "rb") as f:
            data = bytearray(f.read())
        data[-1] ^= 0x5A
        data = bytes(data)
    else:
        data = rng.randbytes(size_of_file())
    write(path, data, rng.uniform(0, 400))
    written.append(path)
    n += 1

# Library folders for the System Data breakdown.
def folder_of(relative, files, size):
    for i in range(files):
        write(os.path.join(home, relative, f"blob-{i:03d}"), rng.randbytes(size), rng.uniform(0, 400))

for i in range(40):
    folder_of(f"Library/Caches/com.example.app{i:02d}", rng.randint(1, 30), rng.randint(1000, 200000))
for relative in ["Library/Caches/Homebrew", "Library/Caches/pip", ".npm/_cacache", ".gradle/caches",
                 "Library/Developer/CoreSimulator/Caches"]:
    folder_of(relative, 50, 100000)
for i in range(10):
    folder_of(f"Library/Developer/Xcode/DerivedData/Project{i}-abcdef", 40, 50000)
for i in range(3):
    backup = f"Library/Application Support/MobileSync/Backup/0000{i}-BACKUP"
    folder_of(backup, 30, 200000)
    with open(os.path.join(home, backup, "Info.plist"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>'
                f'<key>Device Name</key><string>Phone {i}</string>'
                '<key>Product Name</key><string>iPhone 15</string></dict></plist>\n')
for i in range(5):
    write(os.path.join(home, f"Downloads/installer-{i}.dmg"), rng.randbytes(6_000_000), 120 + i)
    write(os.path.join(home, f"Downloads/archive-{i}.zip"), rng.randbytes(6_000_000), 200 + i)
print(f"{count} files in {home}")
PY
