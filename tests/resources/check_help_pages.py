#!/usr/bin/env python3
"""Every help page a key handler can open exists, and every page passes tidy without a warning."""
import os
import subprocess
import sys

PAGES = ["lumivarmain.html", "lumedit.html", "setuplum.html", "lumprintmodule.html",
         "lumgraphscreen.html", "lumgraphprint.html", "theory.html"]


def main():
    folder = sys.argv[1]
    failures = []
    for page in PAGES:
        if not os.path.isfile(os.path.join(folder, page)):
            failures.append(f"missing help page {page}")
    for page in sorted(os.listdir(folder)):
        if page.endswith(".html"):
            run = subprocess.run(["tidy", "-q", "-e", os.path.join(folder, page)],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                failures.append(f"{page}:\n{run.stderr}")
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print(f"{len(PAGES)} help pages present and valid")


if __name__ == "__main__":
    main()
