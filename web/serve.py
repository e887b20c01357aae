#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1 with the isolation headers that threads need
(Cross-Origin-Opener-Policy and -Embedder-Policy) and the right MIME types.
Usage: web/serve.py DIR [PORT]   (PORT 0 picks a free one; the address is printed)"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream", ".json": "application/json",
                      ".html": "text/html; charset=utf-8", "": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if "-q" not in sys.argv:
            super().log_message(fmt, *args)


def main():
    args = [a for a in sys.argv[1:] if a != "-q"]
    root = args[0] if args else "build-web"
    port = int(args[1]) if len(args) > 1 else 8080
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(Handler, directory=root))
    print(f"serve-web: http://127.0.0.1:{server.server_address[1]}/ (from {root}; Ctrl+C stops)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
