"""What the lumivar-headless benchmarks share: the command line, a working folder with its data
folder, and the CPU time (user + system) of one run of the driver, from wait4."""
import os
import shutil
import subprocess
import sys


def build_and_runs(default_runs=40):
    """(lumivar-headless in BUILD_DIR, RUNS) from the command line: BUILD_DIR [RUNS]."""
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else default_runs
    return os.path.join(build, "lumivar-headless"), runs


def make_folder(headless, folder, empty_data_file=False):
    """A working folder set up by the driver's --init, with the data folder named in lumpath.cfg
    (and, if asked, an empty LUM.DAT there)."""
    subprocess.run([headless, "--init", folder], check=True, stdout=subprocess.DEVNULL)
    os.makedirs(os.path.join(folder, "data"))
    if empty_data_file:
        open(os.path.join(folder, "data", "LUM.DAT"), "wb").close()
    with open(os.path.join(folder, "lumpath.cfg"), "wb") as f:
        f.write(b"\r\ndata\\\r\n")
    return folder


def fresh_folder(headless, root, empty_data_file=False):
    """make_folder on ROOT/w after removing what was there."""
    folder = os.path.join(root, "w")
    shutil.rmtree(folder, ignore_errors=True)
    return make_folder(headless, folder, empty_data_file)


def run_cpu(headless, folder, script, must_succeed=True):
    """The CPU seconds of one run of the driver on the folder with the script (bytes) as its input;
    with must_succeed, a run that fails ends the benchmark."""
    proc = subprocess.Popen([headless, folder], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    proc.stdin.write(script)
    proc.stdin.close()
    _, status, usage = os.wait4(proc.pid, 0)
    if must_succeed and os.waitstatus_to_exitcode(status) != 0:
        sys.exit("lumivar-headless failed")
    return usage.ru_utime + usage.ru_stime
