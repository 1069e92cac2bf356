"""Serves the web build on localhost with the types a browser needs.

python3 -m http.server alone gets most of them from the system's MIME list,
which on some machines lacks WebAssembly; a browser then refuses to compile
the .wasm as it streams in. Caching is off, so a rebuild shows at the next
reload.
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".json": "application/json",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", required=True, help="the folder to serve (the web build folder)")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free one, printed on the first line")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer((args.bind, args.port), functools.partial(Handler, directory=args.dir))
    server.quiet = args.quiet
    host, port = server.server_address[:2]
    print(f"serving {args.dir} on http://{host}:{port}/pinsling.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
