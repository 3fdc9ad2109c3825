#!/usr/bin/env python3
"""A local lyrics service for the tests and the demo, and a local HTTP proxy.

Binds 127.0.0.1 only, on a free port, and never connects anywhere else.

  lyricsd.py serve --fixtures DIR [--port-file F] [--log F] [--mode M] [--arg A]
  lyricsd.py proxy --upstream-port P --user U --password W [--port-file F] [--log F]

serve answers
  GET /searchlrc.asp?musicname=...&singer=...  with DIR/search/<musicname>.xml, else
                                               DIR/search/default.xml, else an empty result
  GET /GetLrc.asp?lrcid=N                      with DIR/lrc/N.lrc, else 404
The file bytes are sent as they are (GBK or UTF-8, whatever the fixture holds).

Modes (--mode at start, or GET /__mode?mode=M&arg=A later) change every reply:
  normal            as above
  status  (arg N)   status N with a short body
  delay   (arg S)   wait S seconds, then answer as normal
  stall   (arg S)   send the headers and half the body, then wait S seconds
  cut               send the headers and half the body, then close at once
  empty             200 with an empty body
  huge    (arg N)   200 with N bytes of "x"
  garbage           bytes that are no HTTP reply, then close
  close             close the connection without a word
  silent            read the request, then never answer (for MAX_WAIT seconds)
  drip              send the normal reply one byte a second (for MAX_WAIT seconds)

proxy is a forward proxy that asks for Basic credentials (407 until they are
right) and hands every request, whatever host it names, to 127.0.0.1 on the
upstream port: a service host that does not resolve is reached only through it.

Both write one line per request to --log (never a password), write their port
to --port-file once they listen, stop on GET /__stop, and stop by themselves
after --max-seconds (default 300).
"""

import argparse
import base64
import http.client
import http.server
import os
import socketserver
import sys
import threading
import time
import urllib.parse

MAX_WAIT = 60  # no mode waits longer than this


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = False

    def __init__(self, handler, options):
        super().__init__(("127.0.0.1", 0), handler)
        self.options = options
        self.mode = options.mode
        self.arg = options.arg
        self.log_lock = threading.Lock()

    def log_line(self, text):
        if not self.options.log:
            return
        with self.log_lock:
            with open(self.options.log, "a", encoding="utf-8", newline="\n") as f:
                f.write(text + "\n")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "lyricsd/1"

    def log_message(self, format, *args):  # the request log is our own
        pass

    def send_body(self, status, body, content_type="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)
        self.close_connection = True

    def control(self, path, query):
        """Requests to /__stop and /__mode; True when this was one."""
        if path == "/__stop":
            self.send_body(200, b"stopping\n")
            threading.Thread(target=self.server.shutdown, daemon=True).start()
            return True
        if path == "/__mode":
            self.server.mode = query.get("mode", ["normal"])[0]
            self.server.arg = query.get("arg", [""])[0]
            self.send_body(200, b"ok\n")
            return True
        return False


class ServiceHandler(Handler):
    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True, encoding="latin-1")
        if self.control(url.path, query):
            return
        mode, arg = self.server.mode, self.server.arg
        self.server.log_line("GET %s mode=%s" % (self.path, mode))
        if mode == "close":
            self.close_connection = True
            return
        if mode == "silent":
            time.sleep(MAX_WAIT)
            self.close_connection = True
            return
        if mode == "garbage":
            self.wfile.write(b"\x00\xffNOT HTTP\r\n\r\n<<<>>>")
            self.close_connection = True
            return
        if mode == "status":
            self.send_body(int(arg or "500"), b"error\n")
            return
        if mode == "empty":
            self.send_body(200, b"")
            return
        if mode == "huge":
            self.send_body(200, b"x" * int(arg or str(2 * 1024 * 1024)))
            return
        if mode == "delay":
            time.sleep(min(float(arg or "5"), MAX_WAIT))
        status, body, kind = self.answer(url.path, query)
        if mode == "drip":
            reply = ("HTTP/1.1 %d Drip\r\nContent-Type: %s\r\nContent-Length: %d\r\n"
                     "Connection: close\r\n\r\n" % (status, kind, len(body))).encode() + body
            started = time.monotonic()
            try:
                for i in range(len(reply)):
                    if time.monotonic() - started > MAX_WAIT:
                        break
                    self.wfile.write(reply[i:i + 1])
                    self.wfile.flush()
                    time.sleep(1)
            except OSError:
                pass
            self.close_connection = True
            return
        if mode in ("stall", "cut"):
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            if mode == "stall":
                time.sleep(min(float(arg or "5"), MAX_WAIT))
            self.close_connection = True
            return
        self.send_body(status, body, kind)

    def answer(self, path, query):
        fixtures = self.server.options.fixtures
        name = path.rsplit("/", 1)[-1].lower()
        if name == "searchlrc.asp":
            # latin-1 keeps the decoded bytes as they were sent.
            music = query.get("musicname", [""])[0].encode("latin-1")
            for candidate in (music, b"default"):
                if candidate and fixture_name_ok(candidate):
                    body = read_fixture(fixtures, "search", candidate.decode("latin-1") + ".xml")
                    if body is not None:
                        return 200, body, "text/xml"
            return 200, b'<?xml version="1.0" encoding="gb2312"?><result></result>', "text/xml"
        if name == "getlrc.asp":
            lrcid = query.get("lrcid", [""])[0]
            if lrcid.lstrip("-").isdigit():
                body = read_fixture(fixtures, "lrc", lrcid + ".lrc")
                if body is not None:
                    return 200, body, "text/plain"
            return 404, b"no such lyrics\n", "text/plain"
        return 404, b"not found\n", "text/plain"


def fixture_name_ok(name):
    """Only plain names: the query never leaves the fixture folder."""
    allowed = b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"
    return all(c in allowed for c in name)


def read_fixture(fixtures, sub, name):
    path = os.path.join(fixtures, sub, name)
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


class ProxyHandler(Handler):
    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        if not url.scheme:  # origin-form: addressed to the proxy itself
            if not self.control(url.path, query):
                self.send_body(400, b"a proxy request names its target\n")
            return
        expected = base64.b64encode(
            ("%s:%s" % (self.server.options.user, self.server.options.password)).encode("latin-1"))
        given = self.headers.get("Proxy-Authorization", "")
        if not given:
            auth = "missing"
        else:
            auth = "ok" if given == "Basic " + expected.decode() else "wrong"
        self.server.log_line("PROXY GET %s auth=%s" % (self.path, auth))
        if auth != "ok":
            self.send_response(407)
            self.send_header("Proxy-Authenticate", 'Basic realm="oruma"')
            self.send_header("Content-Length", "0")
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            return
        target = url.path + ("?" + url.query if url.query else "")
        upstream = http.client.HTTPConnection(
            "127.0.0.1", self.server.options.upstream_port, timeout=30)
        try:
            upstream.request("GET", target)
            reply = upstream.getresponse()
            body = reply.read()
            self.send_body(reply.status, body, reply.getheader("Content-Type", "text/plain"))
        except OSError:
            self.send_body(502, b"upstream failed\n")
        finally:
            upstream.close()

    def do_CONNECT(self):
        self.server.log_line("PROXY CONNECT %s refused" % self.path)
        self.send_body(405, b"no tunnels\n")


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("role", choices=["serve", "proxy"])
    parser.add_argument("--fixtures", default=".")
    parser.add_argument("--port-file")
    parser.add_argument("--log")
    parser.add_argument("--mode", default="normal")
    parser.add_argument("--arg", default="")
    parser.add_argument("--upstream-port", type=int, default=0)
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--max-seconds", type=float, default=300)
    options = parser.parse_args()

    server = Server(ServiceHandler if options.role == "serve" else ProxyHandler, options)
    port = server.server_address[1]
    if options.port_file:
        temp = options.port_file + ".tmp"
        with open(temp, "w") as f:
            f.write("%d\n" % port)
        os.replace(temp, options.port_file)
    else:
        print(port, flush=True)
    stopper = threading.Timer(options.max_seconds, server.shutdown)
    stopper.daemon = True
    stopper.start()
    try:
        server.serve_forever(poll_interval=0.2)
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
