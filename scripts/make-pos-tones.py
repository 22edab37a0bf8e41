#!/usr/bin/env python3
"""Writes the three point-of-sale tones (resources/sounds/*.mp3): synthesised
here and encoded with the system's libmp3lame, so they are our own."""
import ctypes
import math
import struct
import sys
from pathlib import Path

RATE = 22050


def notes(parts):
    samples = []
    for hertz, ms in parts:
        count = RATE * ms // 1000
        for i in range(count):
            attack = min(1.0, i / (RATE * 0.004))
            release = 1.0 - i / count
            value = 0.0 if hertz == 0 else math.sin(2 * math.pi * hertz * i / RATE)
            samples.append(int(12000 * attack * release * value))
    return samples


def encode(samples, path):
    lame = ctypes.CDLL("libmp3lame.so.0")
    lame.lame_init.restype = ctypes.c_void_p
    flags = ctypes.c_void_p(lame.lame_init())
    lame.lame_set_in_samplerate(flags, RATE)
    lame.lame_set_num_channels(flags, 1)
    lame.lame_set_mode(flags, 3)  # mono
    lame.lame_set_brate(flags, 64)
    if lame.lame_init_params(flags) < 0:
        sys.exit("lame_init_params failed")
    pcm = (ctypes.c_short * len(samples))(*samples)
    out = ctypes.create_string_buffer(len(samples) * 2 + 7200)
    size = lame.lame_encode_buffer(flags, pcm, pcm, len(samples), out, len(out))
    data = out.raw[:size]
    size = lame.lame_encode_flush(flags, out, len(out))
    data += out.raw[:size]
    lame.lame_close(flags)
    Path(path).write_bytes(data)


folder = Path(__file__).resolve().parent.parent / "resources" / "sounds"
folder.mkdir(parents=True, exist_ok=True)
encode(notes([(1760, 70)]), folder / "agregar.mp3")
encode(notes([(1320, 90), (0, 20), (1760, 160)]), folder / "agregar-nube.mp3")
encode(notes([(330, 140), (0, 40), (247, 260)]), folder / "error.mp3")
