#!/usr/bin/env python3
"""A stand-in of the catalog web service for tests: HTTPS on the loopback address, replies from a scenario file.

Usage: Z9CatalogService.py --dir WORKDIR --scenario FILE [--host NAME ...]

At start it makes a throw-away certificate authority and a server certificate for the given host names
(openssl), listens on 127.0.0.1 at a free port and prints "Z9CatalogService listening on 127.0.0.1:<port>".
The port speaks HTTPS, and plain HTTP to a client that does not start with a TLS handshake (so that redirects
to "http://" addresses can be followed to it). WORKDIR receives ca.pem (the authority to trust) and
requests.jsonl: one JSON line per request, written before the reply: {"method", "scheme", "host" (the Host
header without its port, in lower case), "target", "path", "query", "headers": [[name, value], ...] in wire
order, "body", "bodyBase64", "cookies": [[name, value], ...]}.

The scenario file is read again whenever it changes:
{
  "routes": [
    { "method": "GET", "path": "/api/account/getProfile",        exact path, or "pathPrefix": "/files/"
      "host": "api.z9velta.com", "scheme": "https",                the Host header's name (any letter case), the scheme
      "query": {"aid": "p1"},                                      parameters that must be present with these values
      "cookies": {"sid": "abc"}, "withoutCookies": ["sid"],        cookies the request must (not) carry
      "bodyContains": "text",                                      text the request body must contain
      "times": 1,                                                  the route answers at most this many requests
      "response": {
        "status": 200,
        "headers": [["Set-Cookie", "a=1; Path=/"], ["Set-Cookie", "b=2"]],   sent as given, repeats allowed
        "json": {...} | "text": "..." | "bytes": 1000,            body: JSON, text, or that many pattern bytes,
        "base64": "...",                                           or these bytes exactly (any, also invalid UTF-8)
        "productBatch": {"products": {"<id>": {...}}},             a batch product reply: the products whose ids
                                                                   the body's "product_ids" names, the rest "missing",
        "file": "/path/to/file",                                   or a file's content, streamed from disk
        "contentType": "text/plain",                               default: application/json for "json"
        "chunked": false,                                          no Content-Length, chunked transfer
        "truncateAt": 1000,                                        send only this many body bytes, then close
        "pause": 0.05,                                             seconds to wait before each 64 KiB of the body
        "close": false                                             close the connection without replying
      } }
  ],
  "default": { "status": 404, "json": {"status": false, "message": "Not found"} }
}
The first matching route answers. Pattern bytes: byte i is i % 251.
"""

import argparse
import base64
import http.server
import json
import os
import socket
import socketserver
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse

LOCK = threading.Lock()


def run_openssl(args, cwd):
    subprocess.run(["openssl"] + args, cwd=cwd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_certificates(work_dir, hosts):
    run_openssl(["genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", "ca.key"], work_dir)
    run_openssl(["req", "-x509", "-new", "-key", "ca.key", "-sha256", "-days", "2", "-subj", "/CN=Z9 Test Authority",
                 "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign",
                 "-out", "ca.pem"], work_dir)
    run_openssl(["genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", "server.key"], work_dir)
    run_openssl(["req", "-new", "-key", "server.key", "-subj", "/CN=" + hosts[0], "-out", "server.csr"], work_dir)
    names = ["DNS:" + host for host in hosts] + ["IP:127.0.0.1"]
    with open(os.path.join(work_dir, "server.ext"), "w") as ext:
        ext.write("subjectAltName=" + ",".join(names) + "\n")
        ext.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n")
    run_openssl(["x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                 "-days", "2", "-sha256", "-extfile", "server.ext", "-out", "server.pem"], work_dir)


class Scenario:
    def __init__(self, path):
        self.path = path
        self.stamp = None
        self.data = {}
        self.uses = {}

    def current(self):
        try:
            stat = os.stat(self.path)
            stamp = (stat.st_mtime_ns, stat.st_size, stat.st_ino)
        except OSError:
            return self.data
        if stamp != self.stamp:
            try:
                with open(self.path, encoding="utf-8") as handle:
                    self.data = json.load(handle)
            except (OSError, ValueError) as error:
                print("Z9CatalogService: bad scenario: %s" % error, file=sys.stderr, flush=True)
                self.data = {}
            self.stamp = stamp
            self.uses = {}
        return self.data

    def choose(self, method, scheme, host, path, query, cookies, body):
        data = self.current()
        for index, route in enumerate(data.get("routes", [])):
            if "method" in route and route["method"].upper() != method:
                continue
            if "scheme" in route and route["scheme"] != scheme:
                continue
            if "host" in route and route["host"].lower() != host:
                continue
            if "path" in route and route["path"] != path:
                continue
            if "pathPrefix" in route and not path.startswith(route["pathPrefix"]):
                continue
            if any(query.get(key) != value for key, value in route.get("query", {}).items()):
                continue
            if any(cookies.get(key) != value for key, value in route.get("cookies", {}).items()):
                continue
            if any(key in cookies for key in route.get("withoutCookies", [])):
                continue
            if "bodyContains" in route and route["bodyContains"] not in body:
                continue
            if "times" in route and self.uses.get(index, 0) >= route["times"]:
                continue
            self.uses[index] = self.uses.get(index, 0) + 1
            return route.get("response", {})
        return data.get("default", {"status": 404, "json": {"status": False, "message": "Not found"}})


def parse_cookies(header_values):
    cookies = []
    for value in header_values:
        for part in value.split(";"):
            part = part.strip()
            if not part:
                continue
            name, _, cookie_value = part.partition("=")
            cookies.append([name.strip(), cookie_value.strip()])
    return cookies


def product_batch_reply(response, body):
    """Answers {"product_ids": [...]} from the route's product catalog."""
    try:
        requested = json.loads(body).get("product_ids", [])
    except (ValueError, AttributeError):
        requested = []
    catalog = response["productBatch"].get("products", {})
    products = {}
    missing = []
    for product_id in requested if isinstance(requested, list) else []:
        if isinstance(product_id, str) and product_id in catalog:
            products[product_id] = catalog[product_id]
        else:
            missing.append(product_id)
    reply = dict(response)
    del reply["productBatch"]
    reply["json"] = {"status": True, "products": products, "missing": missing}
    return reply


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "Z9CatalogService"
    sys_version = ""

    def log_message(self, format, *args):
        pass

    def handle_any(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        body = self.rfile.read(length) if length > 0 else b""
        parsed = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(parsed.query, keep_blank_values=True))
        headers = [[name, value] for name, value in self.headers.items()]
        cookie_values = [value for name, value in headers if name.lower() == "cookie"]
        cookies = parse_cookies(cookie_values)
        text = body.decode("utf-8", errors="replace")
        scheme = "https" if isinstance(self.connection, ssl.SSLSocket) else "http"
        host = self.headers.get("Host", "").lower()
        if ":" in host:
            host = host.rsplit(":", 1)[0]
        record = {
            "method": self.command, "scheme": scheme, "host": host, "target": self.path, "path": parsed.path,
            "query": parsed.query, "headers": headers, "body": text, "bodyBase64": base64.b64encode(body).decode("ascii"),
            "cookies": cookies,
        }
        with LOCK:
            with open(self.server.log_path, "a", encoding="utf-8") as log:
                log.write(json.dumps(record) + "\n")
            response = self.server.scenario.choose(self.command, scheme, host, parsed.path, query, dict(cookies), text)
        if "productBatch" in response:
            response = product_batch_reply(response, text)
        self.reply(response)

    def reply(self, response):
        if response.get("close"):
            self.close_connection = True
            return
        if "file" in response:
            self.reply_file(response)
            return
        if "json" in response:
            payload = json.dumps(response["json"]).encode("utf-8")
            content_type = "application/json; charset=utf-8"
        elif "base64" in response:
            payload = base64.b64decode(response["base64"])
            content_type = "application/json; charset=utf-8"
        elif "bytes" in response:
            payload = bytes(i % 251 for i in range(int(response["bytes"])))
            content_type = "application/octet-stream"
        else:
            payload = response.get("text", "").encode("utf-8")
            content_type = "text/plain; charset=utf-8"
        content_type = response.get("contentType", content_type)
        self.send_response(int(response.get("status", 200)))
        self.send_header("Content-Type", content_type)
        for name, value in response.get("headers", []):
            self.send_header(name, value)
        chunked = bool(response.get("chunked"))
        if chunked:
            self.send_header("Transfer-Encoding", "chunked")
        else:
            self.send_header("Content-Length", str(len(payload)))
        self.end_headers()
        if self.command == "HEAD":
            return
        if "truncateAt" in response:
            payload = payload[:int(response["truncateAt"])]
            self.close_connection = True
        step = 64 * 1024
        pause = float(response.get("pause", 0))
        for start in range(0, len(payload), step):
            piece = payload[start:start + step]
            if pause > 0:
                time.sleep(pause)
            if chunked:
                self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
            else:
                self.wfile.write(piece)
            self.wfile.flush()
        if chunked and "truncateAt" not in response:
            self.wfile.write(b"0\r\n\r\n")

    def reply_file(self, response):
        try:
            handle = open(response["file"], "rb")
        except OSError:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        with handle:
            size = os.fstat(handle.fileno()).st_size
            self.send_response(int(response.get("status", 200)))
            self.send_header("Content-Type", response.get("contentType", "application/octet-stream"))
            for name, value in response.get("headers", []):
                self.send_header(name, value)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            if self.command == "HEAD":
                return
            left = int(response["truncateAt"]) if "truncateAt" in response else size
            step = 64 * 1024 if "pause" in response else 1024 * 1024
            while left > 0:
                piece = handle.read(min(step, left))
                if not piece:
                    break
                if "pause" in response:
                    time.sleep(float(response["pause"]))
                self.wfile.write(piece)
                left -= len(piece)
            self.wfile.flush()
            if "truncateAt" in response:
                self.close_connection = True

    do_GET = handle_any
    do_POST = handle_any
    do_PUT = handle_any
    do_DELETE = handle_any
    do_PATCH = handle_any
    do_HEAD = handle_any


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def finish_request(self, request, client_address):
        # Runs on the connection's own thread: a client that opens with a TLS handshake (a record of type 22)
        # gets HTTPS, any other plain HTTP.
        try:
            first = request.recv(1, socket.MSG_PEEK)
        except OSError:
            return
        if first != b"\x16":
            self.RequestHandlerClass(request, client_address, self)
            return
        secure = self.tls.wrap_socket(request, server_side=True)
        try:
            self.RequestHandlerClass(secure, client_address, self)
        finally:
            self.shutdown_request(secure)

    def handle_error(self, request, client_address):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--scenario", required=True)
    parser.add_argument("--host", action="append", default=[])
    arguments = parser.parse_args()
    hosts = arguments.host or ["z9velta.com", "*.z9velta.com", "localhost"]
    os.makedirs(arguments.dir, exist_ok=True)
    make_certificates(arguments.dir, hosts)

    server = Server(("127.0.0.1", 0), Handler)
    server.tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    server.tls.load_cert_chain(os.path.join(arguments.dir, "server.pem"), os.path.join(arguments.dir, "server.key"))
    server.log_path = os.path.join(arguments.dir, "requests.jsonl")
    server.scenario = Scenario(arguments.scenario)
    open(server.log_path, "a").close()
    print("Z9CatalogService listening on 127.0.0.1:%d" % server.server_address[1], flush=True)
    try:
        server.serve_forever(poll_interval=0.05)
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
