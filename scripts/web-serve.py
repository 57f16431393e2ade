#!/usr/bin/env python3
"""Serves the browser's site on 127.0.0.1 as a static host would:

    web-serve.py SITE PORT

each file with its type, the gzip copy beside it (FILE.gz) where the browser takes gzip, and
revalidation (Last-Modified, If-Modified-Since) so the browser and the service worker ask again
cheaply. Nothing outside SITE is reachable.
"""

import email.utils
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
}


class Site(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    root = '.'

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def answer(self, body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith('/'):
            path += 'index.html'
        full = os.path.realpath(os.path.join(self.root, path.lstrip('/')))
        if not (full.startswith(self.root + os.sep) and os.path.isfile(full)):
            self.send_error(404)
            return
        sent = full
        encoding = None
        accepts = self.headers.get('Accept-Encoding', '')
        if 'gzip' in accepts and os.path.isfile(full + '.gz') and not full.endswith('.gz'):
            sent, encoding = full + '.gz', 'gzip'
        modified = int(os.stat(full).st_mtime)
        since = self.headers.get('If-Modified-Since')
        if since:
            try:
                if modified <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_header('Cache-Control', 'no-cache')
                    self.send_header('Content-Length', '0')
                    self.end_headers()
                    return
            except (TypeError, ValueError):
                pass
        size = os.path.getsize(sent)
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(full)[1], 'application/octet-stream'))
        self.send_header('Content-Length', str(size))
        self.send_header('Last-Modified', email.utils.formatdate(modified, usegmt=True))
        # Asked again each time (cheaply): the service worker keeps the copies for offline play.
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Vary', 'Accept-Encoding')
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.end_headers()
        if body:
            try:
                with open(sent, 'rb') as f:
                    while True:
                        chunk = f.read(1 << 16)
                        if not chunk:
                            break
                        self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the page went away (a reload) mid-file


def main():
    site, port = sys.argv[1], int(sys.argv[2])
    Site.root = os.path.realpath(site)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), Site)
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
