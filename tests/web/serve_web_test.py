#!/usr/bin/env python3
"""scripts/serve-web sends a file's gzipped copy, marked Content-Encoding gzip,
to a client that accepts it, the plain file to one that does not, each with
its type, and 404 for what is not there or outside the folder.

  serve_web_test.py SOURCE-DIR"""

import gzip
import os
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

source = sys.argv[1]
failures = 0


def check(ok, what):
    global failures
    print(("ok   " if ok else "FAIL ") + what)
    failures += 0 if ok else 1


with tempfile.TemporaryDirectory() as page:
    plain = b"<!doctype html><title>TwinPost</title>" + b" " * 2000
    with open(os.path.join(page, "index.html"), "wb") as f:
        f.write(plain)
    with open(os.path.join(page, "index.html.gz"), "wb") as f:
        f.write(gzip.compress(plain))
    with open(os.path.join(page, "index.wasm"), "wb") as f:
        f.write(b"\0asm\1\0\0\0")
    with socket.socket() as s:  # a free port on this machine
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    server = subprocess.Popen([sys.executable, os.path.join(source, "scripts/serve-web"), "--host", "127.0.0.1",
                               "--port", str(port), page], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        base = f"http://127.0.0.1:{port}"
        for _ in range(100):
            try:
                urllib.request.urlopen(base + "/index.wasm", timeout=2).read()
                break
            except (urllib.error.URLError, ConnectionError):
                time.sleep(0.1)

        def get(path, encoding=None):
            request = urllib.request.Request(base + path, headers={"Accept-Encoding": encoding} if encoding else {})
            try:
                with urllib.request.urlopen(request, timeout=5) as r:
                    return r.status, dict(r.headers), r.read()
            except urllib.error.HTTPError as e:
                return e.code, dict(e.headers), b""

        status, headers, body = get("/", "gzip, deflate")
        check(status == 200 and headers.get("Content-Encoding") == "gzip" and gzip.decompress(body) == plain,
              "the page goes gzipped to a browser that accepts it")
        check(headers.get("Content-Type", "").startswith("text/html"), "as text/html")
        status, headers, body = get("/index.html")
        check(status == 200 and "Content-Encoding" not in headers and body == plain,
              "and plain to a client that does not")
        status, headers, _ = get("/index.wasm", "gzip")
        check(status == 200 and headers.get("Content-Type") == "application/wasm" and "Content-Encoding" not in headers,
              "a file with no gzipped copy goes as it is, with its type")
        check(get("/nothing.js")[0] == 404 and get("/../../etc/passwd")[0] == 404,
              "404 for a missing file and for one outside the folder")
    finally:
        server.terminate()
        server.wait(timeout=10)

print(f"{5 - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
