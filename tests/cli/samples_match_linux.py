#!/usr/bin/python3
"""The Windows zorve-cli.exe, under Wine, converts every sample drawing byte
for byte as the Linux zorve-cli does: the same outputs, the same exit status,
the same counts of moved attributes, for each tag the samples hold.

Usage: samples_match_linux.py LINUX_CLI WINE_RUN WINE_PREFIX WINDOWS_CLI SAMPLES
Exits 77 (skipped) when the folder SAMPLES is not there.
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

TAGS = ["NAME", "図番", "ATTINFO", "DATE", "TAG-NORMAL", "PRESET_ATT", "ARCHREF"]
COUNT = re.compile("属性を([0-9]+)個移動しました")


def main():
    linux_cli, wine_run, prefix, windows_cli, samples = sys.argv[1:6]
    drawings = sorted(Path(samples).rglob("*.dxf"))
    if not drawings:
        print(f"skipped: no sample drawings in {samples}")
        return 77
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for tag in TAGS:
            options = ["--tag", tag, "--dx", "12.5", "--dy", "-7.25", "--height", "3.5"]
            linux_out = Path(work, "linux", tag)
            windows_out = Path(work, "windows", tag)
            linux_out.mkdir(parents=True)
            windows_out.mkdir(parents=True)
            linux = subprocess.run(
                [linux_cli, *options, "--out-dir", str(linux_out), *map(str, drawings)],
                capture_output=True)
            windows = subprocess.run(
                [wine_run, prefix, windows_cli, *options, "--out-dir", "Z:" + str(windows_out),
                 *("Z:" + str(d) for d in drawings)],
                capture_output=True)
            if linux.returncode != windows.returncode:
                print(f"{tag}: exit status {linux.returncode} on Linux, {windows.returncode} on Windows")
                failures += 1
            linux_counts = COUNT.findall(linux.stdout.decode())
            windows_counts = COUNT.findall(windows.stdout.decode())
            if linux_counts != windows_counts:
                print(f"{tag}: moved {linux_counts} on Linux, {windows_counts} on Windows")
                failures += 1
            names = sorted(p.name for p in linux_out.iterdir())
            if names != sorted(p.name for p in windows_out.iterdir()):
                print(f"{tag}: other outputs on Windows")
                failures += 1
            for name in names:
                if (linux_out / name).read_bytes() != (windows_out / name).read_bytes():
                    print(f"{tag}: {name} differs")
                    failures += 1
            print(f"{tag}: {len(names)} drawings, moved {'+'.join(linux_counts)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
