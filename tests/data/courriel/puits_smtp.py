#!/usr/bin/python3
"""A loopback SMTP sink for the e-mail tests.

Listens on 127.0.0.1 only, on a free port, and prints one JSON object per line
on its standard output: first {"port": N}, then one event per step of each
session (ehlo, starttls, auth, mail, rcpt, data). The data event carries the
envelope and the message as Python's e-mail parser reads it, so the tests check
the message with a parser other than the program's.

Options: --cert FILE --key FILE offer STARTTLS with that certificate;
--auth accepts any login and password (AUTH only after STARTTLS unless
--auth-plain). Ends when its standard input closes, or after --limite seconds.
"""

import argparse
import asyncio
import base64
import email
import email.policy
import json
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword, syntax


def journal(objet):
    sys.stdout.write(json.dumps(objet) + "\n")
    sys.stdout.flush()


def en_tls(server):
    return server._tls_protocol is not None


class Puits(SMTP):
    @syntax("STARTTLS", when="tls_context")
    async def smtp_STARTTLS(self, arg):
        journal({"ev": "starttls"})
        await super().smtp_STARTTLS(arg)


class Gestionnaire:
    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        journal({"ev": "ehlo", "tls": en_tls(server), "reponses": responses})
        return responses

    async def handle_MAIL(self, server, session, envelope, address, options):
        journal({"ev": "mail", "tls": en_tls(server), "de": address})
        envelope.mail_from = address
        envelope.mail_options.extend(options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, options):
        journal({"ev": "rcpt", "a": address})
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        parties = []
        for partie in message.walk():
            if partie.is_multipart():
                continue
            contenu = partie.get_payload(decode=True) or b""
            parties.append({
                "type": partie.get_content_type(),
                "fichier": partie.get_filename(),
                "donnees": base64.b64encode(contenu).decode("ascii"),
            })
        entetes = {}
        for nom, valeur in message.items():
            entetes.setdefault(nom.lower(), []).append(str(valeur))
        journal({
            "ev": "data",
            "tls": en_tls(server),
            "de": envelope.mail_from,
            "a": envelope.rcpt_tos,
            "entetes": entetes,
            "parties": parties,
            "brut": base64.b64encode(envelope.content).decode("ascii"),
        })
        return "250 Message accepted for delivery"


def authentificateur(server, session, envelope, mechanism, auth_data):
    if isinstance(auth_data, LoginPassword):
        journal({
            "ev": "auth",
            "tls": en_tls(server),
            "mecanisme": mechanism,
            "login": auth_data.login.decode("utf-8"),
            "mdp": auth_data.password.decode("utf-8"),
        })
        return AuthResult(success=True)
    return AuthResult(success=False, handled=False)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--auth", action="store_true")
    p.add_argument("--auth-plain", action="store_true")
    p.add_argument("--limite", type=float, default=60)
    args = p.parse_args()

    contexte = None
    if args.cert:
        contexte = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexte.load_cert_chain(args.cert, args.key)

    boucle = asyncio.new_event_loop()
    asyncio.set_event_loop(boucle)
    gestionnaire = Gestionnaire()

    def fabrique():
        return Puits(
            gestionnaire,
            tls_context=contexte,
            authenticator=authentificateur if args.auth else None,
            auth_require_tls=not args.auth_plain,
            loop=boucle,
        )

    serveur = boucle.run_until_complete(boucle.create_server(fabrique, host="127.0.0.1", port=0))
    journal({"port": serveur.sockets[0].getsockname()[1]})

    def entree():
        if not sys.stdin.buffer.read1(4096):
            boucle.stop()

    boucle.add_reader(sys.stdin.fileno(), entree)
    boucle.call_later(args.limite, boucle.stop)
    boucle.run_forever()
    serveur.close()


if __name__ == "__main__":
    main()
