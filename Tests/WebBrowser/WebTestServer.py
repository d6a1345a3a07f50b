#!/usr/bin/env python3
"""HTTPS server on loopback for the web browser tests: serves test pages and prints every request with its cookies."""
import argparse
import http.server
import ssl
import sys
import urllib.parse

PAGE = """<!doctype html>
<html><head><title>Test page</title></head>
<body><script>console.log('page ready');</script></body></html>
"""


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        cookie = self.headers.get("Cookie") or "-"
        print("REQUEST %s COOKIE %s" % (self.path, cookie), flush=True)
        path = urllib.parse.urlsplit(self.path).path
        if path == "/page.html":
            self.reply(200, PAGE)
        elif path == "/echo":
            self.reply(200, "<!doctype html><title>echo</title><p>%s</p>" % cookie.replace("<", "&lt;"))
        else:
            self.reply(404, "<!doctype html><title>missing</title>")

    def reply(self, status, text):
        body = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    options = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(options.cert, options.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
