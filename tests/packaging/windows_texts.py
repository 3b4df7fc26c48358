"""The Windows zip's texts, as its install rules lay them out: each in UTF-8
with a byte-order mark and CR LF line ends, so that every Notepad and the
console's type show it, and each word for word its source. The zip holds
nothing but the programs and these texts.

    windows_texts.py CMAKE BUILD_DIR NAME=SOURCE...
"""

import pathlib
import subprocess
import sys
import tempfile

BYTE_ORDER_MARK = b"\xef\xbb\xbf"
PROGRAMS = {"zorve.exe", "zorve-cli.exe"}


def faults(data: bytes, source: bytes) -> list[str]:
    found = []
    if not data.startswith(BYTE_ORDER_MARK):
        found.append("no byte-order mark at its start")
    body = data.removeprefix(BYTE_ORDER_MARK)
    try:
        body.decode("utf-8")
    except UnicodeDecodeError as error:
        found.append(f"not UTF-8: {error}")
    lines = body.split(b"\r\n")
    if any(b"\n" in line for line in lines):
        found.append("a line end without CR")
    if any(b"\r" in line for line in lines):
        found.append("a CR without LF")
    if b"\n".join(lines) != source:
        found.append("not its source word for word")
    return found


def main() -> int:
    cmake, build = sys.argv[1], sys.argv[2]
    texts = dict(argument.split("=", 1) for argument in sys.argv[3:])
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(
            [cmake, "--install", build, "--prefix", folder],
            check=True,
            stdout=subprocess.DEVNULL,
        )
        installed = {path.name for path in pathlib.Path(folder).iterdir()}
        for name in sorted(installed - PROGRAMS - texts.keys()):
            failures.append(f"{name}: in the zip but neither a program nor a known text")
        for name in sorted(PROGRAMS - installed):
            failures.append(f"{name}: not in the zip")
        for name, source in sorted(texts.items()):
            path = pathlib.Path(folder) / name
            if not path.exists():
                failures.append(f"{name}: not in the zip")
                continue
            for fault in faults(path.read_bytes(), pathlib.Path(source).read_bytes()):
                failures.append(f"{name}: {fault}")

    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
