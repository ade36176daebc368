"""Loopback servers for the web scan tests. Each prints its port on the first line of its output
and runs until killed.

  http ROOT LOG        Python's http.server on 127.0.0.1 serving ROOT; every request is logged to
                       LOG as "PATH AUTHORIZATION" ("-" without a login); "/redirect?to=URL"
                       answers a redirect to URL.
  ftp ROOT USER PASS   pyftpdlib on 127.0.0.1; listings show numeric owners and groups.
  listen HOST LOG      accepts TCP connections on HOST and logs one line per connection.
  smb ROOT             Samba's smbd on 127.0.0.1 with a guest disk share "drawings" and a printer
                       share "plotter", its files below ROOT (the port printed before it listens).
"""
import functools
import http.server
import os
import shutil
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


SMB_CONFIG = """[global]
  workgroup = WIRELATTICE
  server role = standalone server
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = {port}
  disable netbios = yes
  map to guest = Bad User
  guest account = {guest}
  private dir = {root}/priv
  lock directory = {root}/lock
  state directory = {root}/state
  cache directory = {root}/cache
  pid directory = {root}/pid
  ncalrpc dir = {root}/lock/ncalrpc
  log file = {root}/smbd.log
  load printers = no
  printing = bsd
  printcap name = /dev/null
[drawings]
  path = {root}/share
  guest ok = yes
  read only = yes
  comment = Shared drawings
[plotter]
  path = {root}/spool
  printable = yes
  guest ok = yes
  comment = The plotter
"""


def serve_smb(root):
    smbd = shutil.which("smbd") or "/usr/sbin/smbd"
    if not os.path.exists(smbd):
        sys.exit(1)
    for folder in ("priv", "lock", "state", "cache", "pid", "share", "spool"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    config = os.path.join(root, "smb.conf")
    import pwd
    with open(config, "w") as out:
        out.write(SMB_CONFIG.format(port=port, root=root, guest=pwd.getpwuid(os.getuid()).pw_name))
    print(port, flush=True)
    devnull = os.open(os.devnull, os.O_WRONLY)
    os.dup2(devnull, 1)
    # A process group of its own: at its end smbd stops its whole group.
    os.execv(smbd, [smbd, "--foreground", "-s", config])


if __name__ == "__main__":
    mode = sys.argv[1]
    if mode == "http":
        serve_http(sys.argv[2], sys.argv[3])
    elif mode == "ftp":
        serve_ftp(sys.argv[2], sys.argv[3], sys.argv[4])
    elif mode == "smb":
        serve_smb(sys.argv[2])
    else:
        listen(sys.argv[2], sys.argv[3])
