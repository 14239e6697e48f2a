#!/usr/bin/env python3
"""Loopback HTTP(S) server of the library update tests.

Serves the files of --dossier on 127.0.0.1 (a free port), prints {"port": N}
first and then one JSON line per request ({"chemin": the request target}).
A file "<name>.coupe" beside a served file makes the server announce the whole
file but send half of it and drop the connection; a file "<name>.retenue"
makes it send half of it and wait, the connection open, until that file is
gone (a slow server, as long as the test wants). Stops when its standard input
closes, or after a minute.
"""
import argparse
import json
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

args = argparse.ArgumentParser()
args.add_argument("--dossier", required=True)
args.add_argument("--cert")
args.add_argument("--key")
options = args.parse_args()
verrou = threading.Lock()


def ecrire(objet):
    with verrou:
        sys.stdout.write(json.dumps(objet) + "\n")
        sys.stdout.flush()


class Gestionnaire(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def do_GET(self):
        ecrire({"chemin": self.path, "agent": self.headers.get("User-Agent", ""),
                "accept": self.headers.get("Accept", "")})
        # A proxy receives the whole address.
        chemin = urlsplit(self.path).path if "://" in self.path else self.path
        fichier = os.path.join(options.dossier, chemin.lstrip("/"))
        if ".." in chemin.split("/") or not os.path.isfile(fichier):
            self.send_error(404, "File not found")
            return
        with open(fichier, "rb") as f:
            corps = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(corps)))
        self.send_header("Content-Type", "application/octet-stream")
        self.end_headers()
        if os.path.exists(fichier + ".coupe"):
            self.wfile.write(corps[: len(corps) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if os.path.exists(fichier + ".retenue"):
            self.wfile.write(corps[: len(corps) // 2])
            self.wfile.flush()
            limite = time.monotonic() + 60
            while os.path.exists(fichier + ".retenue") and time.monotonic() < limite:
                time.sleep(0.02)
            self.wfile.write(corps[len(corps) // 2:])
            return
        self.wfile.write(corps)


serveur = ThreadingHTTPServer(("127.0.0.1", 0), Gestionnaire)
serveur.daemon_threads = True
if options.cert:
    contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexte.load_cert_chain(options.cert, options.key)
    serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
ecrire({"port": serveur.server_address[1]})
threading.Thread(target=serveur.serve_forever, daemon=True).start()
fin = threading.Event()
threading.Thread(target=lambda: (sys.stdin.read(), fin.set()), daemon=True).start()
fin.wait(60)
serveur.shutdown()
