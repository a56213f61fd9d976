#!/usr/bin/env python3
"""Writes the seed corpora (fuzz/corpus/<target>/) of the fuzz targets that read the shipped resources.
Other targets keep the seeds their authors put in fuzz/corpus; only the folders below are rewritten.

Run from the repository root after changing resources: python3 tools/fuzz_corpus.py
"""
import json
import pathlib
import shutil
import struct
import wave

ROOT = pathlib.Path(__file__).resolve().parent.parent
RES = ROOT / "resources"
OUT = ROOT / "fuzz" / "corpus"


def put(target, name, data):
    folder = OUT / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def looks(node, found):
    """Every "look" in a template, each once."""
    if isinstance(node, dict):
        for key, value in node.items():
            if key in ("look", "arrowLook", "cloudLook") and value:
                text = json.dumps(value, separators=(",", ":"))
                found.setdefault(text, None)
            looks(value, found)
    elif isinstance(node, list):
        for value in node:
            looks(value, found)


def short_wav(source, seconds=0.02):
    """The first few milliseconds of a shipped sound, so that seeds stay small."""
    with wave.open(str(source), "rb") as w:
        frames = w.readframes(int(w.getframerate() * seconds))
        params = w.getparams()
    import io
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setparams(params)
        out.writeframes(frames)
    return buffer.getvalue()


OWN_TARGETS = ["catalogs", "stickman_template", "map_template", "looks", "wav", "ogg", "stored_texts", "input_script",
               "remote_config", "collector_batch", "attribution_settings", "analytics_state", "bridge_remote_values",
               "stored_balance", "window_state"]


def main():
    for target in OWN_TARGETS:
        if (OUT / target).exists():
            shutil.rmtree(OUT / target)
    for index, name in enumerate(["TuckData", "MapData", "StickmanData"]):
        put("catalogs", name, bytes([index]) + (RES / f"{name}.json").read_bytes())
    found = {}
    for path in sorted((RES / "stickmen").glob("*.json")):
        put("stickman_template", path.name, path.read_bytes())
        looks(json.loads(path.read_text()), found)
    for path in sorted((RES / "maps").glob("*.json")):
        put("map_template", path.name, path.read_bytes())
        looks(json.loads(path.read_text()), found)
    for i, text in enumerate(found):
        if len(text) <= 4096:
            put("looks", f"look-{i:03d}.json", text)
    sounds = sorted((RES / "sounds").glob("*.wav"), key=lambda p: p.stat().st_size)
    for path in sounds[:6]:
        put("wav", path.name, short_wav(path))
    # The shipped Ogg files are long; the decoder's test fixtures are whole streams of a few kilobytes.
    for path in sorted((ROOT / "tests" / "engine" / "audio" / "fixtures").glob("*.ogg")):
        put("ogg", path.name, path.read_bytes())
    for i, text in enumerate(["0", "0:1:3", "0:1:2:3:4:5:6:7:8:9", "", "19:5:2017:0", "1:1:2026:5", "31:12:1999:3"]):
        put("stored_texts", f"text-{i}", text)
    for i, text in enumerate(["100", "999999999", "-20", "12abc", "99999999999999999999"]):
        put("stored_balance", f"text-{i}", text)
    put("stored_balance", "float-0", b"F" + struct.pack("<f", 100.0))  # an older build's float balance
    for i, text in enumerate(["1280x720", "1600X900", "320x320", "16384x16384", "x", "0x0", "-5x9", "800"]):
        put("window_state", f"size-{i}", text)
    put("input_script", "touches", "0.5 down 640 360\n1.2 up 640 360\n2.0 down 100 100\n2.5 up 100 100\n")
    put("input_script", "keys", "0.1 key space down\n0.2 key space up\n0.3 key escape down\n")
    put("remote_config", "config", json.dumps({"android_show_aoa": "true", "android_interval": "30"}))
    put("remote_config", "ack", json.dumps({"acknowledged": 12}))
    # Batches as the game's uploader sends them: one install, events in seq order, each line as logged.
    install = "0123456789abcdef0123456789abcdef"
    events = [{"seq": 1, "time": "2026-12-24T21:00:00Z", "kind": "event", "name": "start_level",
               "params": {"level": 7, "map": "POOL SEA"}},
              {"seq": 2, "time": "2026-12-24T21:00:01Z", "kind": "property", "name": "level_reach", "value": "1_3"},
              {"seq": 3, "time": "2026-12-24T21:00:09Z", "kind": "event", "name": "end_level",
               "params": {"coins": 250, "ratio": 0.5, "won": "true"}}]
    put("collector_batch", "batch", json.dumps({"install": install, "events": events}))
    put("collector_batch", "repeated-seq", json.dumps({"install": install, "events": [events[0], events[0]]}))
    put("collector_batch", "bad-install", json.dumps({"install": "x'; DROP TABLE events;--", "events": events}))
    put("attribution_settings", "shipped", (RES / "DorvelAdjustSettings.json").read_bytes())
    put("attribution_settings", "out-of-range", json.dumps({"AppToken": 7, "logLevel": 9, "environment": -1,
                                                            "installSource": "itch.io"}))
    # The upload state as the log writes it, and the install id file (one target reads both kinds of text).
    put("analytics_state", "upload-state", json.dumps({"acknowledged": 12, "dropped": 3}, separators=(",", ":")) + "\n")
    put("analytics_state", "upload-state-at-cap", json.dumps({"acknowledged": 2 ** 53 - 1, "dropped": 2 ** 64 - 1}))
    put("analytics_state", "install-id", install + "\n")
    # Remote configuration documents: the services' own, and one whose every value is of the wrong kind.
    world = ROOT / "tools" / "splorna-services" / "world" / "remote-config.json"
    put("bridge_remote_values", "world", world.read_bytes())
    put("bridge_remote_values", "wrong-kinds", json.dumps({
        "android_firstTime": "yes", "android_LevelAllowADS": -4, "android_timeIntersitialDefault": 30.5,
        "android_showadsingame": 2, "android_timeshowadsingame": "1e40", "android_showadsAOA": None,
        "android_countShowAOA": [3], "android_adsTierShow": "", "android_taichithreshold": -1e308}))


if __name__ == "__main__":
    main()
