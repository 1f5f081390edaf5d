#!/usr/bin/env bash
# Builds a sample home for the file-scan benchmarks: the four user folders with nested project folders,
# exact copies among them, old and recent dates, and the library folders the System Data breakdown measures.
# No hidden files, links, hard links or bundles in the user folders, so other tools walk exactly what the
# scanners walk. Deterministic for a given layout and count.
#
#   bench/make-tree.sh [HOME_DIR [FILE_COUNT]]
#       (default /tmp/tovrel-bench-home, 110000) mostly small files up to 64 KiB, a few up to 16 MiB, 5 %
#       exact copies and 1 % near copies (same size and start, another last byte), dates over 400 days.
#   bench/make-tree.sh --home HOME_DIR [FILE_COUNT]
#       (default 302000) a real home's mix: of every 151 files, 150 of 1-64 KiB (uniform; a fifth of them
#       copies of earlier ones) and one of 1-50 MB (log-uniform; a fifth of those in duplicate groups, 197
#       groups at the default count). A quarter of the files are older than 30 days. The large files of
#       unique size are never read by any duplicate finder and are sparse, so what the scans read (about
#       10 GB of small files and 5 GB of grouped large ones at the default count) is also all the tree
#       takes on disk, and fits the page cache of a 24 GB machine.
set -euo pipefail
layout=default
if [ "${1:-}" = "--home" ]; then
    layout=home
    shift
fi
target="${1:-/tmp/tovrel-bench-home}"
if [ "$layout" = home ]; then count="${2:-302000}"; else count="${2:-110000}"; fi
if [ -e "$target" ]; then
    echo "$target exists; remove it first" >&2
    exit 1
fi
python3 - "$layout" "$target" "$count" <<'PY'
import math, os, shutil, sys, time

import random

layout, home, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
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

def copy(source, path, days_ago):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    shutil.copyfile(source, path)
    dated(path, days_ago)

roots = ["Downloads", "Desktop", "Documents", "Movies"]
folders = []
for root in roots:
    for project in range(count // 200):
        for sub in range(rng.randint(0, 3)):
            folders.append(f"{root}/project-{project:04d}/part-{sub}")
        folders.append(f"{root}/project-{project:04d}")
extensions = ["txt", "pdf", "jpg", "mov", "zip", "bin", "csv", "dmg"]

def next_path(n):
    return os.path.join(home, rng.choice(folders), f"file-{n:06d}.{rng.choice(extensions)}")

def default_tree():
    def size_of_file():
        r = rng.random()
        if r < 0.84: return rng.randint(100, 16 * 1024)
        if r < 0.99: return rng.randint(16 * 1024, 64 * 1024)
        if r < 0.999: return rng.randint(128 * 1024, 2 * 1024 * 1024)
        return rng.randint(4 * 1024 * 1024, 16 * 1024 * 1024)

    written = []
    for n in range(count):
        path = next_path(n)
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

def home_tree():
    def age():
        return rng.uniform(31.5, 400) if rng.random() < 0.25 else rng.uniform(0, 28.5)

    large_count = max(1, round(count / 151))
    small_count = count - large_count
    # A fifth of the large files are the members of the duplicate groups: each group an original and one
    # copy, a few two copies.
    members = large_count // 5
    groups = round(members * 197 / 400)
    triples = members - 2 * groups
    originals = []
    small = []
    for n in range(small_count):
        path = next_path(n)
        if small and rng.random() < 0.2:
            copy(rng.choice(small), path, age())
        else:
            write(path, rng.randbytes(rng.randint(1024, 64 * 1024)), age())
        small.append(path)
    n = small_count
    log_low, log_high = math.log(1_000_000), math.log(50_000_000)
    for i in range(large_count - members + groups):
        path = next_path(n)
        n += 1
        size = int(math.exp(rng.uniform(log_low, log_high)))
        if i < groups:
            write(path, rng.randbytes(size), age())
            originals.append(path)
        else:
            # No duplicate finder reads a file of unique size, so these are sparse past their first block:
            # the tree then needs about 15 GB of disk rather than 35.
            days_ago = age()
            write(path, rng.randbytes(4096), days_ago)
            os.truncate(path, size)
            dated(path, days_ago)
    for i, source in enumerate(originals):
        for _ in range(2 if i < triples else 1):
            copy(source, next_path(n), age())
            n += 1

default_tree() if layout == "default" else home_tree()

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
