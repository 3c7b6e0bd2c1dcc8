#!/usr/bin/env python3
"""Local HTTP (and HTTPS) server for the download tests.

Serves the files of --root by their bare name under any path that ends in
"/<name>". The first path segment picks how:

  /Download/<name>           the whole file
  /hold/Download/<name>      the first half, then the rest once /__release is asked
  /slow/Download/<name>      4 KiB every 20 ms
  /broken/Download/<name>    announces the whole length, sends half and closes
  /flaky/Download/<name>     broken the first time each path is asked, whole later
  /nolength/Download/<name>  no Content-Length; the close ends the body
  /huge/Download/<name>      announces 5,000,000,000 bytes and closes
  /redirect/Download/<name>  302 to /Download/<name>
  /pathname/Download/<name>  302 to an address whose last part is a path
                             ("..%5C..%5C<name>"), which is then served
  /garbage/Download/<name>   200 with bytes that are no file format at all,
                             whether the file is there or not

A missing file is a 404. /__release lets held transfers go on, /__requests
lists the paths asked so far (one a line), /__quit stops the server.

For tests that must not ask it over HTTP themselves (the updater's runs): --log
appends each path asked to a file, one a line, and the server stops once the
file named by --stop-file exists.

On 127.0.0.1 with --port 0 (the system's choice); the ports go to --ready as
"http=<port>" and, with --tls-cert and --tls-key, "https=<port>" lines. Stops by
itself after --idle-exit seconds without a request.
"""
import argparse
import http.server
import os
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse

MODES = {"hold", "slow", "broken", "flaky", "nolength", "huge", "redirect", "pathname", "garbage"}
GARBAGE = bytes((i * 37 + 11) & 0xFF for i in range(3000))


class State:
    def __init__(self, root):
        self.root = root
        self.lock = threading.Lock()
        # Each /__release lets go the holds that are waiting then; later ones wait again.
        self.released = threading.Condition(self.lock)
        self.release_count = 0
        self.asked = []
        self.flaky_seen = set()
        self.last_request = time.monotonic()
        self.log = None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "KivDownloadStandin/1.0"

    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        state = self.server.state
        with state.lock:
            state.asked.append(self.path)
            state.last_request = time.monotonic()
            if state.log:
                with open(state.log, "a") as log:
                    log.write(self.path + "\n")
        path = urllib.parse.urlsplit(self.path).path
        if path == "/__release":
            with state.lock:
                state.release_count += 1
                state.released.notify_all()
            return self.small(200, b"released\n")
        if path == "/__requests":
            with state.lock:
                text = "".join(p + "\n" for p in state.asked)
            return self.small(200, text.encode())
        if path == "/__quit":
            self.small(200, b"bye\n")
            threading.Thread(target=self.server.stop_all, daemon=True).start()
            return None
        segments = path.split("/")
        mode = segments[1] if len(segments) > 2 and segments[1] in MODES else ""
        last = segments[-1]
        if mode == "redirect":
            return self.redirect("/Download/" + last)
        if mode == "pathname":
            return self.redirect("/served/..%5C..%5C" + last)
        name = urllib.parse.unquote(last).replace("\\", "/").split("/")[-1]
        data = GARBAGE if mode == "garbage" else self.read(name)
        if data is None:
            return self.small(404, b"not found\n")
        if mode == "flaky":
            with state.lock:
                first = path not in state.flaky_seen
                state.flaky_seen.add(path)
            mode = "broken" if first else ""
        if mode == "huge":
            self.send_response(200)
            self.send_header("Content-Length", "5000000000")
            self.end_headers()
            self.close_connection = True
            return None
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if mode == "nolength":
            self.send_header("Connection", "close")
        else:
            self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        half = len(data) // 2
        try:
            if mode == "broken":
                self.wfile.write(data[:half])
                self.wfile.flush()
                self.close_connection = True
                return None
            if mode == "hold":
                with state.lock:
                    seen = state.release_count
                self.wfile.write(data[:half])
                self.wfile.flush()
                with state.lock:
                    state.released.wait_for(lambda: state.release_count != seen, 120)
                self.wfile.write(data[half:])
            elif mode == "slow":
                for at in range(0, len(data), 4096):
                    self.wfile.write(data[at:at + 4096])
                    self.wfile.flush()
                    time.sleep(0.02)
            else:
                self.wfile.write(data)
            self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass
        if mode == "nolength":
            self.close_connection = True
        return None

    def read(self, name):
        if not name or name in (".", "..") or os.sep in name:
            return None
        full = os.path.join(self.server.state.root, name)
        if not os.path.isfile(full):
            return None
        with open(full, "rb") as f:
            return f.read()

    def redirect(self, target):
        self.send_response(302)
        self.send_header("Location", target)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def small(self, code, body):
        self.send_response(code)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--ready", required=True)
    parser.add_argument("--tls-cert")
    parser.add_argument("--tls-key")
    parser.add_argument("--idle-exit", type=float, default=300)
    parser.add_argument("--log")
    parser.add_argument("--stop-file")
    args = parser.parse_args()

    state = State(os.path.abspath(args.root))
    state.log = args.log
    servers = []
    stopping = threading.Event()

    def stop_all():
        stopping.set()
        for s in servers:
            s.shutdown()

    def make(port, tls):
        s = Server(("127.0.0.1", port), Handler)
        s.state = state
        s.stop_all = stop_all
        if tls:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(args.tls_cert, args.tls_key)
            s.socket = context.wrap_socket(s.socket, server_side=True)
        servers.append(s)
        return s

    lines = ["http=%d" % make(args.port, False).server_address[1]]
    if args.tls_cert and args.tls_key:
        lines.append("https=%d" % make(0, True).server_address[1])
    threads = [threading.Thread(target=s.serve_forever, daemon=True) for s in servers]
    for t in threads:
        t.start()
    # Written whole under another name first, so a reader never sees half of it.
    temp = args.ready + ".tmp"
    with open(temp, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(temp, args.ready)

    while not stopping.wait(0.2):
        with state.lock:
            idle = time.monotonic() - state.last_request
        if idle > args.idle_exit or (args.stop_file and os.path.exists(args.stop_file)):
            stop_all()
    with state.lock:
        state.release_count += 1
        state.released.notify_all()
    return 0


if __name__ == "__main__":
    sys.exit(main())
