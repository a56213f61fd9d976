#!/usr/bin/env python3
"""Tries a splorna-services build against the faults a hostile client can cause and prints what it did:
a body over the 4 MiB cap sent in chunks (the answer, what was stored, the database's growth and the server's
peak memory), links under --root that lead out of it, a PUT on the remote configuration, and reading another
install's events without a token. Each server runs on a free loopback port with a throwaway folder.

    tools/services_faults.py [SERVER]     (default: build/test/tools/splorna-services)
"""
import http.client
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
INSTALL = "0123456789abcdef0123456789abcdef"
CHUNKED_MIB = 60
CONFIG = '{"android_firstTime": true}'


def start(server, folder, has_token):
    root = folder / "root"
    root.mkdir()
    (root / "remote-config.json").write_text(CONFIG)
    (folder / "secret.txt").write_text("secret")
    os.symlink(folder / "secret.txt", root / "secret.txt")
    os.symlink(folder, root / "up")
    args = [server, "--root", str(root), "--port", "0", "--db",
            str(folder / "collector.db"), "--exit-after", "60"]
    if has_token:
        (folder / "token").write_text("right-token\n")
        args += ["--events-token-file", str(folder / "token")]
    process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    port = int(re.search(r":(\d+) serving", line).group(1))
    return process, port


def request(port, method, path, body=None, headers=None, chunks=None):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    try:
        if chunks is None:
            connection.request(method, path, body=body, headers=headers or {})
        else:
            connection.putrequest(method, path)
            connection.putheader("Transfer-Encoding", "chunked")
            connection.putheader("Content-Type", "application/json")
            connection.endheaders()
            for chunk in chunks:
                connection.send(b"%x\r\n%s\r\n" % (len(chunk), chunk))
            connection.send(b"0\r\n\r\n")
        answer = connection.getresponse()
        return answer.status, answer.read().decode("utf-8", "replace")
    except (ConnectionError, http.client.HTTPException) as error:
        return None, str(error)
    finally:
        connection.close()


def big_batch_chunks():
    padding = "p" * 60000
    events = [{"seq": i + 1, "kind": "event", "name": "pad", "params": {"p": padding}}
              for i in range(CHUNKED_MIB * 1024 * 1024 // 60000)]
    body = json.dumps({"install": INSTALL, "events": events[:1000]}).encode()
    return [body[i:i + 65536] for i in range(0, len(body), 65536)], len(body)


def database_bytes(folder):
    return sum(p.stat().st_size for p in folder.glob("collector.db*"))


def main():
    server = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build/test/tools/splorna-services")
    has_token = "--events-token-file" in subprocess.run([server, "--help"], capture_output=True, text=True).stdout
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        process, port = start(server, folder, has_token)
        before = database_bytes(folder)
        chunks, size = big_batch_chunks()
        status, _ = request(port, "POST", "/analytics/batch", chunks=chunks)
        stored = json.loads(request(port, "GET", "/analytics/stats")[1]).get("events")
        print(f"chunked body of {size / 1048576:.1f} MiB: answer {status}, {stored} events stored, "
              f"database grew {(database_bytes(folder) - before) / 1048576:.1f} MiB")
        for path in ("/secret.txt", "/up/secret.txt"):
            status, body = request(port, "GET", path)
            print(f"GET {path} (a link out of --root): answer {status}, secret served: {'secret' in body}")
        status, _ = request(port, "PUT", "/remote-config.json", body="{}")
        unchanged = (folder / "root" / "remote-config.json").read_text() == CONFIG
        print(f"PUT /remote-config.json: answer {status}, file unchanged: {unchanged}")
        request(port, "POST", "/analytics/batch",
                body=json.dumps({"install": INSTALL, "events": [{"seq": 1, "kind": "event", "name": "x"}]}))
        status, body = request(port, "GET", f"/analytics/events?install={INSTALL}")
        print(f"GET /analytics/events without a token: answer {status}, events given: {body.startswith('[')}")
        peak = re.search(r"VmHWM:\s*(\d+) kB", pathlib.Path(f"/proc/{process.pid}/status").read_text())
        print(f"the server's peak memory: {int(peak.group(1)) / 1024:.0f} MiB")
        process.terminate()
        process.communicate()


if __name__ == "__main__":
    main()
