#!/usr/bin/env python3
"""Checks that every C name a static library defines for other files starts with a prefix.

A copy of a system library linked into the same program must not define any of the system library's
names: the linker would take one for the other. C++ names (they live in the project's namespace) and
the compiler's and sanitizers' own helpers (DW.ref., and names beginning with two underscores, such as
__odr_asan.) are left alone.

    check_prefixed_names.py NM LIBRARY PREFIX      exit 1 and one line per name without the prefix
"""
import subprocess
import sys


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    nm, library, prefix = argv
    out = subprocess.run([nm, "-g", "--defined-only", library], check=True, capture_output=True, text=True).stdout
    names = sorted({f[2] for f in (line.split() for line in out.splitlines()) if len(f) == 3})
    if not names:
        print(f"{library} defines no names: not the library meant?", file=sys.stderr)
        return 1
    bare = [n for n in names if not n.startswith(prefix) and not n.startswith("_Z") and not n.startswith(("DW.ref.", "__"))]
    for n in bare:
        print(f"{library}: defines {n} without the prefix {prefix} (add it to the names header)")
    print(f"{len(names)} names, {len(bare)} without the prefix")
    return 1 if bare else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
