"""The manual pages: zorve-cli's describes every option that its --help
names; both carry the program's version and Debian's manual name for user
commands in their .TH line; groff formats both, as man does for Japanese
pages, without a warning and without a blank after a sentence's 。.

    manual_pages.py ZORVE_CLI PACKAGING_DIR
"""

import pathlib
import re
import shlex
import subprocess
import sys

# An option as the help text and the page name it: not the tail of a word
# such as "zorve-cli", nor a negative number.
OPTION = r"(?<![\w-])--?[a-z][a-z-]*(?![\w-])"

# What man shows in the header's middle for a Japanese page of a program.
MANUAL = "ユーザーコマンド"

# A full stop, ideographic or not, followed by a blank: Japanese sentences
# join without one.
BLANK_AFTER_SENTENCE = re.compile(r"。[ \u3000]")


def title_line_faults(name: str, page: str, version: str) -> list[str]:
    title = next((line for line in page.splitlines() if line.startswith(".TH ")), None)
    if title is None:
        return [f"{name} has no .TH line"]
    # .TH title section date source manual
    names = ("title", "section", "date", "source", "manual")
    fields = dict(zip(names, shlex.split(title)[1:]))
    expected = {"source": f"zorve {version}", "manual": MANUAL}
    return [
        f"{name}: .TH's {field} is {fields.get(field, 'missing')!r}, not {want!r}"
        for field, want in expected.items()
        if fields.get(field) != want
    ]


def rendered_faults(name: str, path: pathlib.Path) -> list[str]:
    formatted = subprocess.run(
        ["groff", "-Kutf8", "-mja", "-mandoc", "-Tutf8", "-P-cbou", "-ww", path],
        capture_output=True,
        text=True,
    )
    if formatted.returncode != 0 or formatted.stderr:
        return [f"groff on {name}:\n{formatted.stderr}"]
    return [
        f"{name}: a blank after a sentence in: {line.strip()}"
        for line in formatted.stdout.splitlines()
        if BLANK_AFTER_SENTENCE.search(line)
    ]


def main() -> int:
    cli, pages = sys.argv[1], pathlib.Path(sys.argv[2])
    failures = []

    help_text = subprocess.run(
        [cli, "--help"], capture_output=True, text=True, check=True
    ).stdout
    version = subprocess.run(
        [cli, "--version"], capture_output=True, text=True, check=True
    ).stdout.split()[1]

    page = (pages / "zorve-cli.1").read_text(encoding="utf-8")
    described = set(re.findall(OPTION, page.replace("\\-", "-")))
    for option in sorted(set(re.findall(OPTION, help_text)) - described):
        failures.append(f"zorve-cli.1 does not describe {option}")

    for name in ("zorve.1", "zorve-cli.1"):
        text = (pages / name).read_text(encoding="utf-8")
        failures += title_line_faults(name, text, version)
        failures += rendered_faults(name, pages / name)

    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
