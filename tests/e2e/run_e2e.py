#!/usr/bin/env python3
"""Runs one end-to-end test through lumivar-headless and compares what it printed and wrote.

A .test file:
    # comments
    @args --date 12-13-2026 --time 15:17:11     options given to the driver before the folder
    @remove PATH                                removed from the fresh working folder
    @mkdir PATH                                 made in it
    @write PATH TEXT                            a file written there; \\r \\n \\t \\\\ \\xHH escapes
    @append PATH TEXT                           TEXT (escapes as above) added at the file's end
    @repeat PATH COUNT TEXT                     COUNT copies of TEXT added at the file's end
    @tmpfs PATH BYTES                           a fresh disk of BYTES mounted on the folder PATH
                                                (made when missing), for a full disk; the test
                                                then runs in a mount namespace of its own; where
                                                none can be made, it is skipped (exit code 77,
                                                one line with the reason), or fails when CI=true
    @truncate PATH BYTES                        the file cut or lengthened to BYTES; lengthened,
                                                it has a hole (no disk space) past its old end
    @filelimit BYTES                            the program may write no file past BYTES (a write
                                                beyond fails, SIGXFSZ ignored): a disk that fills
                                                part-way through a write
    @inflating-png PATH WIDTH HEIGHT BYTES      a PNG file written there: an 8-bit grey header of
                                                WIDTH x HEIGHT and one image data chunk that
                                                inflates to BYTES zero bytes, whatever the header
                                                needs
    ==> script [unlimited]
    (driver script lines; "unlimited": this run has no @filelimit limit)
    ==> output
    (the driver's standard output, exactly)
    ==> file PATH [crlf]
    (the file's expected contents; with crlf every line ends in CR LF)
    ==> absent PATH
    ==> size PATH BYTES                         the file exists and has that length
    ==> records PATH LENGTH
    (one line per run of equal records: FIRST[-LAST] TEXT, TEXT with the escapes of @write and
    exactly LENGTH bytes; the runs cover the whole file in order)
A section "==> output" may be left out; "==> file", "==> absent", "==> size" and "==> records"
may repeat. "==> script" may repeat too: the driver then runs once per script, one run after the
other in the same working folder, and the sections after a script check that run (its output and
the files as it left them).
The text @WORK@ in the setup lines, the script and the expected sections stands for the working
folder's absolute path. The PATH of @write and of the file, size and absent sections takes the
escapes too (\\x20 for a blank).
"""
import os
import resource
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import zlib


def unescape(text):
    return text.encode("latin-1").decode("unicode_escape").encode("latin-1")


def parse(path):
    setup, sections, current = [], [], None
    with open(path, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line.startswith("==> "):
                words = line[4:].split(" ")
                current = {"kind": words[0], "args": words[1:], "lines": []}
                sections.append(current)
            elif current is None:
                if line.startswith("@"):
                    setup.append(line)
            else:
                current["lines"].append(line)
    for s in sections:  # a section ends with the line before the next one; drop one trailing blank
        if s["lines"] and s["lines"][-1] == "":
            s["lines"].pop()
    return setup, sections


IN_NAMESPACE = "LUM_E2E_IN_NAMESPACE"
NAMESPACE = ["unshare", "--map-root-user", "--mount"]
SKIPPED = 77  # the exit code that tells CTest the test was skipped


def namespace_refused():
    """Why a mount namespace cannot be made here (unshare's last line), or None when it can."""
    try:
        probe = subprocess.run(NAMESPACE + ["--", "true"], capture_output=True, text=True)
    except OSError as e:
        return str(e)
    if probe.returncode == 0:
        return None
    lines = probe.stderr.strip().splitlines()
    return lines[-1] if lines else f"unshare exit code {probe.returncode}"


def skip_or_fail(reason):
    """Ends the test as skipped, on one line with the reason; under CI (CI=true) as failed."""
    if os.environ.get("CI") == "true":
        print(f"failed: {reason} (CI=true: a test that cannot run fails)")
        sys.exit(1)
    print(f"skipped: {reason}")
    sys.exit(SKIPPED)


def main():
    driver, test = sys.argv[1], sys.argv[2]
    setup, sections = parse(test)
    if any(line.startswith("@tmpfs ") for line in setup) and not os.environ.get(IN_NAMESPACE):
        # A mount of its own needs a mount namespace: unshare maps the user to root inside one,
        # and the mounts end with the test.
        refused = namespace_refused()
        if refused:
            skip_or_fail(f"this test mounts a small disk and needs a mount namespace of its own, "
                         f"which was refused ({refused}); user namespaces would allow it: run the "
                         f"tests on a normal system, not in a chroot or a container that refuses them")
        os.environ[IN_NAMESPACE] = "1"
        os.execvp("unshare", NAMESPACE + ["--", sys.executable, os.path.abspath(__file__), driver,
                                          test])
    work = tempfile.mkdtemp(prefix="lum-e2e-")
    mounts = []
    try:
        folder = os.path.join(work, "w")
        subprocess.run([driver, "--init", folder], check=True)
        setup = [line.replace("@WORK@", folder) for line in setup]
        for s in sections:
            s["lines"] = [line.replace("@WORK@", folder) for line in s["lines"]]
        args, file_limit = [], None
        for line in setup:
            cmd, _, rest = line.partition(" ")
            if cmd == "@args":
                args = rest.split()
            elif cmd == "@filelimit":
                file_limit = int(rest)
            elif cmd == "@remove":
                p = os.path.join(folder, rest)
                shutil.rmtree(p) if os.path.isdir(p) else os.remove(p)
            elif cmd == "@tmpfs":
                name, _, size = rest.partition(" ")
                point = os.path.join(folder, name)
                os.makedirs(point, exist_ok=True)
                subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={int(size)}", "tmpfs", point],
                               check=True)
                mounts.append(point)
            elif cmd == "@truncate":
                name, _, size = rest.partition(" ")
                os.truncate(os.path.join(folder, name), int(size))
            elif cmd == "@mkdir":
                os.makedirs(os.path.join(folder, rest), exist_ok=True)
            elif cmd == "@write":
                name, _, text = rest.partition(" ")
                name = unescape(name).decode("latin-1")  # \x20 stands for a blank in the name
                write_file(folder, name, unescape(text))
            elif cmd == "@inflating-png":
                name, width, height, size = rest.split(" ")
                write_file(folder, name, inflating_png(int(width), int(height), int(size)))
            elif cmd in ("@append", "@repeat"):
                name, _, text = rest.partition(" ")
                count = 1
                if cmd == "@repeat":
                    number, _, text = text.partition(" ")
                    count = int(number)
                with open(os.path.join(folder, name), "ab") as f:
                    f.write(unescape(text) * count)
            else:
                sys.exit(f"{test}: unknown setup line {line!r}")
        if not sections or sections[0]["kind"] != "script":
            sys.exit(f"{test}: the first section is not a script")
        def limit_files():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_limit, file_limit))

        failures = []
        for s in sections:
            if s["kind"] == "script":
                limited = file_limit is not None and "unlimited" not in s["args"]
                run = subprocess.run([driver, *args, folder], input="\n".join(s["lines"]) + "\n",
                                     capture_output=True, text=True, timeout=120,
                                     preexec_fn=limit_files if limited else None)
                if run.returncode != 0:
                    failures.append(f"driver exit code {run.returncode}: {run.stderr.strip()}")
            elif s["kind"] == "output":
                want = "\n".join(s["lines"]) + "\n"
                if run.stdout != want:
                    failures.append(diff("standard output", want, run.stdout))
            elif s["kind"] == "file":
                name = section_path(s)
                ending = "\r\n" if "crlf" in s["args"][1:] else "\n"
                want = "".join(l + ending for l in s["lines"]).encode("latin-1")
                try:
                    with open(os.path.join(folder, name), "rb") as f:
                        got = f.read()
                except OSError as e:
                    failures.append(f"file {name}: {e}")
                    continue
                if got != want:
                    failures.append(diff(f"file {name}", want.decode("latin-1"), got.decode("latin-1")))
            elif s["kind"] == "records":
                failures += check_records(os.path.join(folder, s["args"][0]), s)
            elif s["kind"] == "absent":
                name = section_path(s)
                if os.path.exists(os.path.join(folder, name)):
                    failures.append(f"{name} exists but should not")
            elif s["kind"] == "size":
                name = section_path(s)
                want = int(s["args"][1])
                try:
                    got = os.path.getsize(os.path.join(folder, name))
                except OSError as e:
                    failures.append(f"file {name}: {e}")
                    continue
                if got != want:
                    failures.append(f"file {name}: {got} bytes, expected {want}")
        if failures:
            print("\n\n".join(failures))
            sys.exit(1)
    finally:
        for point in reversed(mounts):
            subprocess.run(["umount", point])
        shutil.rmtree(work, ignore_errors=True)


def write_file(folder, name, data):
    """Writes DATA to NAME in FOLDER, its folders made when missing."""
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path) or folder, exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def inflating_png(width, height, size):
    """An 8-bit grey PNG file of WIDTH x HEIGHT whose one image data chunk inflates to SIZE zero
    bytes. Made at once whatever SIZE is: a mebibyte of zeros is deflated once, flushed so that it
    stands alone, and repeated."""
    def alone(count):
        c = zlib.compressobj(9, zlib.DEFLATED, -15)
        return c.compress(bytes(count)) + c.flush(zlib.Z_FULL_FLUSH)
    whole, rest = divmod(size, 1 << 20)
    # A zlib header, the blocks, an empty closing block and the Adler-32 sum of SIZE zero bytes.
    data = b"\x78\xda" + alone(1 << 20) * whole + alone(rest) + b"\x03\x00"
    data += struct.pack(">I", (size % 65521) << 16 | 1)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data)
            + chunk(b"IEND", b""))


def section_path(section):
    """The PATH of a file, size or absent section, its escapes taken."""
    return unescape(section["args"][0]).decode("latin-1")


def check_records(path, section):
    name, length = section["args"][0], int(section["args"][1])
    try:
        with open(path, "rb") as f:
            got = f.read()
    except OSError as e:
        return [f"file {name}: {e}"]
    failures, at = [], 0
    for line in section["lines"]:
        span, _, text = line.partition(" ")
        first, _, last = span.partition("-")
        first, last = int(first), int(last or first)
        want = unescape(text)
        if len(want) != length:
            return [f"{name}: records {span}: the expected text has {len(want)} bytes"]
        if first != at // length + 1:
            return [f"{name}: records {span} do not follow record {at // length}"]
        for r in range(first, last + 1):
            record = got[(r - 1) * length:r * length]
            if record != want:
                failures.append(f"{name}: record {r} is {record!r}, expected {want!r}")
                break
        at = last * length
    if len(got) != at:
        failures.append(f"{name}: {len(got)} bytes, expected {at}")
    return failures


def diff(what, want, got):
    import difflib
    lines = difflib.unified_diff(want.splitlines(True), got.splitlines(True), "expected", "actual")
    return f"{what} differs:\n" + "".join(repr(l)[1:-1] + "\n" for l in lines)


if __name__ == "__main__":
    main()
