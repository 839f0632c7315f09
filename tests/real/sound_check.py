"""The tones of the window backend played through OpenAL Soft's wave-file output, checked from the
samples: the beep (783.99 Hz for 0.2 s), a rest of 0.3 s, 440 Hz for 9.1 ticks (0.5 s), a rest,
1000 Hz for 3.64 ticks (0.2 s). Frequencies come from zero crossings, lengths from the sounding
runs after the leading silence is trimmed. The same again with the player stopped for 0.3 s inside
the 440 Hz tone, as a busy machine may leave it unscheduled: the sound that came due meanwhile is
then mixed at once, and must be queued already. Then, with OpenAL Soft's null output, the device
sleeps (paused, its mixing thread gone) before the first tone and again a moment after the last one.

    sound_check.py LUMIVAR_TONECHECK
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xtest import DEADLINE, check, finish, failures, poll  # noqa: E402

RATE = 44100


def read_wave(path):
    """Mono or multi-channel 16-bit PCM samples of the first channel (plain or extensible WAVE)."""
    b = open(path, "rb").read()
    assert b[:4] == b"RIFF" and b[8:12] == b"WAVE", "not a WAVE file"
    at, channels, bits, rate, data = 12, 1, 16, RATE, None
    while at + 8 <= len(b):
        tag, size = b[at:at + 4], int.from_bytes(b[at + 4:at + 8], "little")
        body = b[at + 8:at + 8 + size] if size else b[at + 8:]
        if tag == b"fmt ":
            channels = int.from_bytes(body[2:4], "little")
            rate = int.from_bytes(body[4:8], "little")
            bits = int.from_bytes(body[14:16], "little")
        elif tag == b"data":
            data = body
            break
        at += 8 + size + (size & 1)
    assert bits == 16, "expected 16-bit samples, got %d" % bits
    step = 2 * channels
    return rate, [int.from_bytes(data[i:i + 2], "little", signed=True)
                  for i in range(0, len(data) - step + 1, step)]


def runs(samples, threshold=500, gap=200):
    """(start, end) of the sounding stretches: samples above the threshold, pauses over `gap` split."""
    out, start, last = [], None, None
    for i, v in enumerate(samples):
        if abs(v) > threshold:
            if start is None:
                start = i
            elif i - last > gap:
                out.append((start, last + 1))
                start = i
            last = i
    if start is not None:
        out.append((start, last + 1))
    return out


def frequency(samples, rate):
    """Zero crossings of a square wave: half periods between the first and the last crossing."""
    crossings = [i for i in range(1, len(samples)) if (samples[i - 1] < 0) != (samples[i] < 0)]
    if len(crossings) < 3:
        return 0.0
    return (len(crossings) - 1) / 2 / ((crossings[-1] - crossings[0]) / rate)


def play(tool, work, name, stall=0.0):
    """Runs the tone player with OpenAL Soft's wave output; its rate and samples, or None when no file
    was written. With `stall`, the player is stopped for that long once the file holds about 0.55 s
    (inside the 440 Hz tone)."""
    wave = os.path.join(work, name + ".wav")
    conf = os.path.join(work, name + ".conf")
    with open(conf, "w") as f:
        f.write("[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=%d\n\n[wave]\nfile=%s\n"
                % (RATE, wave))
    env = dict(os.environ, ALSOFT_CONF=conf, ALSOFT_DRIVERS="wave")
    player = subprocess.Popen([tool], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        if stall:
            written = poll(lambda: player.poll() is not None or (
                os.path.exists(wave) and os.path.getsize(wave) >= 0.55 * RATE * 2), interval=0.005)
            check(written and player.poll() is None, "%s: the player wrote 0.55 s and goes on" % name)
            player.send_signal(signal.SIGSTOP)
            time.sleep(stall)
    finally:
        player.send_signal(signal.SIGCONT)
    try:
        _, err = player.communicate(timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        player.kill()
        raise
    if player.returncode == 3:
        print("SKIP: OpenAL Soft has no wave output here: " + err.decode(errors="replace"))
        sys.exit(77)
    check(player.returncode == 0, "%s: the tone player ran (%d)" % (name, player.returncode))
    check(os.path.exists(wave), "%s: OpenAL Soft wrote the wave file" % name)
    return read_wave(wave) if os.path.exists(wave) else None


def check_tones(name, played):
    rate, samples = played
    check(rate == RATE, "%s: the wave file runs at %d Hz" % (name, RATE))
    found = runs(samples)
    check(len(found) == 3, "%s: three tones sound, apart: %s"
          % (name, [(a / rate, b / rate) for a, b in found]))
    if len(found) == 3:
        expected = [(783.99, 0.2), (440.0, 0.5), (1000.0, 0.2)]
        for (a, b), (freq, length) in zip(found, expected):
            got_f, got_len = frequency(samples[a:b], rate), (b - a) / rate
            check(abs(got_f - freq) / freq < 0.01, "%s: %.2f Hz measured %.2f Hz" % (name, freq, got_f))
            check(abs(got_len - length) < 0.01, "%s: %.2f s measured %.4f s" % (name, length, got_len))
        for (_, b), (a, _) in zip(found, found[1:]):
            check(abs((a - b) / rate - 0.3) < 0.01, "%s: the rest between two tones lasts 0.3 s (%.4f s)"
                  % (name, (a - b) / rate))


tool = sys.argv[1]
work = tempfile.mkdtemp(prefix="lumivar-sound-")
try:
    for name, stall in (("played", 0.0), ("stalled", 0.3)):
        played = play(tool, work, name, stall)
        if played:
            check_tones(name, played)

    # Each of the idle run's three reports waits up to the deadline for its state.
    res = subprocess.run([tool, "--idle"], env=dict(os.environ, ALSOFT_DRIVERS="null"), stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, timeout=DEADLINE * 4)
    lines = res.stdout.decode().split("\n")[:3]
    states = [tuple(int(v) for v in line.split()[1::2]) for line in lines if line.startswith("paused")]
    check(res.returncode == 0 and len(states) == 3, "the idle run reported three states: %s" % lines)
    if len(states) == 3:
        (p0, t0), (p1, t1), (p2, t2) = states
        check(p0 == 1 and p1 == 0 and p2 == 1, "paused before the tone, playing during it, paused after it")
        # A thread that has just ended may still be listed in the first count.
        check(t1 > t2 and t2 <= t0, "the mixing thread runs only while a tone sounds (%d, %d, %d)" % (t0, t1, t2))
finally:
    if not failures:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print("wave file kept in " + work)
finish()
