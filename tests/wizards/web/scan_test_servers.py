"""Loopback servers for the web scan tests. Each prints its port on the first line of its output
and runs until killed.

  http ROOT LOG        Python's http.server on 127.0.0.1 serving ROOT; every request is logged to
                       LOG as "PATH AUTHORIZATION" ("-" without a login); "/redirect?to=URL"
                       answers a redirect to URL.
  ftp ROOT USER PASS   pyftpdlib on 127.0.0.1; listings show numeric owners and groups.
  listen HOST LOG      accepts TCP connections on HOST and logs one line per connection.
"""
import functools
import http.server
import socket
import sys
import urllib.parse


def serve_http(root, log):
    class LoggingHandler(http.server.SimpleHTTPRequestHandler):
        def do_GET(self):
            with open(log, "a") as out:
                out.write("%s %s\n" % (self.path, self.headers.get("Authorization", "-")))
            if self.path.startswith("/redirect?to="):
                self.send_response(302)
                self.send_header("Location", urllib.parse.unquote(self.path[len("/redirect?to="):]))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            super().do_GET()

        def log_message(self, *args):
            pass

    handler = functools.partial(LoggingHandler, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


def serve_ftp(root, user, password):
    import logging

    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.filesystems import AbstractedFS
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    class NumericOwners(AbstractedFS):
        def get_user_by_uid(self, uid):
            return str(uid)

        def get_group_by_gid(self, gid):
            return str(gid)

    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.abstracted_fs = NumericOwners
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    server.serve_forever()


def listen(host, log):
    listener = socket.socket()
    listener.bind((host, 0))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)
    while True:
        connection, _ = listener.accept()
        with open(log, "a") as out:
            out.write("connection\n")
        connection.close()


if __name__ == "__main__":
    mode = sys.argv[1]
    if mode == "http":
        serve_http(sys.argv[2], sys.argv[3])
    elif mode == "ftp":
        serve_ftp(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        listen(sys.argv[2], sys.argv[3])
