# SPDX-License-Identifier: MIT
"""Serves the web edition's site folder on localhost with the headers its
_headers file asks for (the Content-Security-Policy among them, so that the
page's worker and the service worker run under the same policy as the page).

    python3 serve_site.py SITE_FOLDER PORT
"""
import fnmatch
import functools
import http.server
import sys
from pathlib import Path


def read_headers(site: Path) -> list[tuple[str, str, str]]:
    """The rules of _headers as (path pattern, header, value), in order."""
    rules = []
    pattern = None
    file = site / "_headers"
    if not file.exists():
        return rules
    for line in file.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if not line[0].isspace():
            pattern = line.strip()
        elif pattern is not None and ":" in line:
            name, value = line.strip().split(":", 1)
            rules.append((pattern, name.strip(), value.strip()))
    return rules


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    rules: list[tuple[str, str, str]] = []

    def end_headers(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        for pattern, name, value in self.rules:
            if fnmatch.fnmatchcase(path, pattern):
                self.send_header(name, value)
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass  # Quiet: web.sh's terminal is for its own lines.


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site = Path(sys.argv[1])
    handler = functools.partial(SiteHandler, directory=str(site))
    SiteHandler.rules = read_headers(site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
