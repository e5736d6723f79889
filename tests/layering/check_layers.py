#!/usr/bin/env python3
"""Holds every source folder to the layer rules the build declares.

Each rule reads FOLDER=REACH1,REACH2,...: a file under FOLDER may include project headers only from
the folders listed (its own library's and those of the libraries it links). CMake writes one rule per
library folder from the link lists, so this check and the link lists cannot drift apart. A file
belongs to the longest folder that holds it (services/foundation before services).

Third-party engine headers (SDL, Box2D, SQLite, OpenSSL, audio codecs, ...) are included only under
platform/, and libcurl only under platform/net.

    check_layers.py --root SOURCE_DIR RULE...      exit 1 and one line per offending include
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE_SUFFIXES = {".cpp", ".hpp", ".h", ".cc", ".inl"}
# Third-party headers that only the platform layer may include, by the first part of their path.
ENGINE_HEADERS = re.compile(r"^(SDL2?/|SDL[_.]|box2d/|sqlite3|openssl/|sndfile|samplerate|kiss_?fft|kissfft/|"
                            r"fribidi|png\.h|vorbis/|ogg/|fluidsynth)")
CURL_HEADERS = re.compile(r"^curl/")


def owner(rel, folders):
    best = None
    for f in folders:
        if rel == f or rel.startswith(f + "/"):
            if best is None or len(f) > len(best):
                best = f
    return best


def main(argv):
    if len(argv) < 3 or argv[0] != "--root":
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(argv[1])
    rules = {}
    for rule in argv[2:]:
        folder, _, reach = rule.partition("=")
        rules[folder.strip("/")] = {r.strip("/") for r in reach.split(",") if r}
    folders = list(rules)
    problems = []
    checked = 0
    for folder in folders:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            rel = path.relative_to(root).as_posix()
            home = owner(rel, folders)
            if home != folder:
                continue  # a nested library folder checks it
            checked += 1
            text = path.read_text(errors="replace")
            for m in INCLUDE.finditer(text):
                kind, name = m.group(1), m.group(2)
                line = text.count("\n", 0, m.start()) + 1
                where = f"{rel}:{line}"
                if CURL_HEADERS.match(name):
                    if not rel.startswith("platform/net/"):
                        problems.append(f"{where}: includes <{name}>; only platform/net speaks HTTP")
                    continue
                if ENGINE_HEADERS.match(name):
                    if not rel.startswith("platform/"):
                        problems.append(f"{where}: includes <{name}>; third-party engine headers stay in platform/")
                    continue
                if kind != '"' or not (root / name).is_file():
                    continue  # standard and other system headers
                target = owner(name, folders)
                if target is None:
                    problems.append(f"{where}: includes \"{name}\", which is in no library")
                elif target not in rules[home]:
                    problems.append(f"{where}: {home}/ includes \"{name}\" of {target}/, which its library "
                                    f"does not link (it may reach: {', '.join(sorted(rules[home]))})")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the layer rules", file=sys.stderr)
        return 1
    print(f"layering: {checked} files keep to the rules of {len(folders)} library folders")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
