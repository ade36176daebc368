"""A loopback FTP server for the transfer tests: serves ROOT to one user, prints its port, runs
until killed. --tls CERT requires TLS on the control and the data connections; --throttle slows
transfers so that a test can cancel one midway; --anonymous also lets anyone in, with the same rights, as
the user paths log in without a password."""
import argparse
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("root")
parser.add_argument("user")
parser.add_argument("password")
parser.add_argument("--tls")
parser.add_argument("--throttle", type=int, default=0)
parser.add_argument("--anonymous", action="store_true")
args = parser.parse_args()

authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
if args.anonymous:
    authorizer.add_anonymous(args.root, perm="elradfmwMT")
if args.tls:
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    class HandshakeReadableDTP(TLS_DTPHandler):
        # pyftpdlib 1.5.7 stops reading a data connection whose TLS handshake is still running
        # and drops it; newer releases read on, as this does.
        def readable(self):
            return bool(getattr(self, "_ssl_accepting", False)) or super().readable()

    handler = TLS_FTPHandler
    handler.dtp_handler = HandshakeReadableDTP
    handler.certfile = args.tls
    handler.tls_control_required = True
    handler.tls_data_required = True
else:
    handler = FTPHandler
handler.authorizer = authorizer
if args.throttle:
    dtp = ThrottledDTPHandler
    dtp.read_limit = args.throttle
    dtp.write_limit = args.throttle
    handler.dtp_handler = dtp

import logging
logging.basicConfig(level=logging.ERROR)
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
server.serve_forever()
