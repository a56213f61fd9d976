#!/usr/bin/env python3
"""Turns a song written as note data (the format is described at the top of menu_theme.notes) into a Standard
MIDI File for a synthesizer to render. The song is written `--times` over, one pass straight after the other, and
a last silent event `--tail` seconds after the end keeps the renderer going while the last notes ring out. Errors
in the data (a bar that does not add up, an unknown note or name) stop it with the line they are on.

Usage: notes_to_midi.py SONG.notes OUT.mid [--times N] [--tail SECONDS]"""
import argparse
import re
import struct
import sys

TICKS_PER_QUARTER = 480
EIGHTH = TICKS_PER_QUARTER // 2
BAR_EIGHTHS = 8
DRUMS = {"k": 36, "ss": 37, "sn": 38, "ch": 42, "oh": 46, "cr": 49, "sh": 70, "hc": 63, "mc": 62, "lc": 64,
         "ht": 50, "mt": 47, "lt": 45}
NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
DEFAULT_VELOCITY = 96


class SongError(Exception):
    pass


def note_number(name, drums):
    if drums:
        if name not in DRUMS:
            raise SongError(f"unknown drum {name!r}")
        return DRUMS[name]
    m = NOTE.match(name)
    if not m:
        raise SongError(f"unknown note {name!r}")
    n = SEMITONES[m.group(1)] + {"": 0, "#": 1, "b": -1}[m.group(2)] + 12 * (int(m.group(3)) + 1)
    if not 0 <= n <= 127:
        raise SongError(f"note {name!r} is out of range")
    return n


def parse_token(token, drums):
    """NOTE+NOTE:EIGHTHS@VELOCITY -> ([notes], eighths, velocity); a rest has no notes."""
    m = re.match(r"^([^:@]+):(\d+)(?:@(\d+))?$", token)
    if not m:
        raise SongError(f"cannot read {token!r} (NOTE:EIGHTHS or NOTE:EIGHTHS@VELOCITY)")
    eighths = int(m.group(2))
    velocity = int(m.group(3)) if m.group(3) else DEFAULT_VELOCITY
    if eighths < 1 or not 1 <= velocity <= 127:
        raise SongError(f"length or velocity out of range in {token!r}")
    notes = [] if m.group(1) == "r" else [note_number(n, drums) for n in m.group(1).split("+")]
    return notes, eighths, velocity


def read_song(path):
    tempo, tracks, defines, sections, order = None, {}, {}, {}, []
    current = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            try:
                words = line.split()
                if words[0] == "tempo":
                    tempo = float(words[1])
                elif words[0] == "track":
                    fields = dict(zip(words[2::2], (int(v) for v in words[3::2])))
                    tracks[words[1]] = fields
                elif words[0] == "define":
                    defines[words[1]] = words[2:]
                elif words[0] == "section":
                    current = sections.setdefault(words[1], {})
                elif words[0] == "song":
                    order = words[1:]
                elif words[0] in tracks:
                    if current is None:
                        raise SongError("a part before any section")
                    drums = tracks[words[0]]["channel"] == 9
                    bars = current.setdefault(words[0], [])
                    for bar in line.split("|")[1:]:
                        tokens = []
                        for word in bar.split():
                            if word.startswith("$"):
                                if word[1:] not in defines:
                                    raise SongError(f"nothing is defined as {word!r}")
                                tokens += defines[word[1:]]
                            else:
                                tokens.append(word)
                        events = [parse_token(t, drums) for t in tokens]
                        if sum(e[1] for e in events) != BAR_EIGHTHS:
                            raise SongError(f"bar {len(bars) + 1} of {words[0]} has "
                                            f"{sum(e[1] for e in events)} eighths, not {BAR_EIGHTHS}")
                        bars.append(events)
                else:
                    raise SongError(f"unknown word {words[0]!r}")
            except (SongError, IndexError, ValueError) as e:
                raise SongError(f"{path}:{number}: {e}") from None
    if tempo is None or not order:
        raise SongError(f"{path}: needs a tempo and a song line")
    for name in order:
        if name not in sections:
            raise SongError(f"{path}: the song plays {name!r}, which is no section")
    return tempo, tracks, sections, order


def section_bars(section):
    lengths = {len(bars) for bars in section.values()}
    if len(lengths) != 1:
        raise SongError(f"the parts of a section differ in length: {sorted(lengths)} bars")
    return lengths.pop()


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def track_chunk(events):
    """events: (tick, order, bytes) -> an MTrk chunk, events sorted by time (note-offs before note-ons)."""
    data, now = bytearray(), 0
    for tick, _, message in sorted(events):
        data += variable_length(tick - now) + message
        now = tick
    data += variable_length(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def build(tempo, tracks, sections, order, times, tail_seconds):
    bars = [section_bars(sections[name]) for name in order]
    song_ticks = sum(bars) * BAR_EIGHTHS * EIGHTH
    micros = round(60_000_000 / tempo)
    tail_ticks = round(tail_seconds * 1_000_000 / micros * TICKS_PER_QUARTER)
    end = song_ticks * times + tail_ticks
    chunks = [track_chunk([(0, 0, b"\xff\x51\x03" + micros.to_bytes(3, "big")),
                           (end, 0, b"\xff\x01\x04tail")])]
    for name, fields in tracks.items():
        ch = fields["channel"]
        events = [(0, 0, bytes([0xC0 | ch, fields.get("program", 0)]))]
        for controller, key in ((7, "volume"), (10, "pan"), (91, "reverb"), (93, "chorus")):
            events.append((0, 0, bytes([0xB0 | ch, controller, fields.get(key, 0)])))
        at = 0
        for _ in range(times):
            for section_name, count in zip(order, bars):
                part = sections[section_name].get(name)
                if part is None:
                    at += count * BAR_EIGHTHS * EIGHTH
                    continue
                for bar in part:
                    for notes, eighths, velocity in bar:
                        length = eighths * EIGHTH
                        # Drums are struck; the rest are held a little short of their length so that repeated
                        # notes are heard as two.
                        held = EIGHTH // 2 if ch == 9 else length - length // 10
                        for n in notes:
                            events.append((at, 2, bytes([0x90 | ch, n, velocity])))
                            events.append((at + held, 1, bytes([0x80 | ch, n, 0])))
                        at += length
        chunks.append(track_chunk(events))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS_PER_QUARTER)
    return header + b"".join(chunks), song_ticks * micros / TICKS_PER_QUARTER / 1_000_000


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("song")
    parser.add_argument("out")
    parser.add_argument("--times", type=int, default=1)
    parser.add_argument("--tail", type=float, default=2.0)
    args = parser.parse_args()
    try:
        midi, seconds = build(*read_song(args.song), args.times, args.tail)
    except SongError as e:
        sys.exit(f"notes_to_midi: {e}")
    with open(args.out, "wb") as f:
        f.write(midi)
    print(f"{seconds:.3f}")


if __name__ == "__main__":
    main()
