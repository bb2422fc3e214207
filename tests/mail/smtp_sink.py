#!/usr/bin/python3
"""A local SMTP sink for the mail tests: stores every accepted message as NNNN.eml in a folder.

Misbehaves on request: --refuse N answers the first N messages "451 try again later",
--drop N closes the connection when the first N messages are complete (without answering),
--hang N never answers the first N. --tls CERT,KEY takes mail only after STARTTLS, --login
USER:PASSWORD only after that login. Prints "listening on PORT" when it accepts connections.
"""
import argparse
import asyncio
import os
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Sink:
    def __init__(self, folder, refuse, drop, hang):
        self.folder = folder
        self.refuse = refuse
        self.drop = drop
        self.hang = hang
        self.stored = 0

    def note(self, event):
        with open(os.path.join(self.folder, "events"), "a") as f:
            f.write(event + "\n")

    async def handle_DATA(self, server, session, envelope):
        if self.refuse > 0:
            self.refuse -= 1
            self.note("refused")
            return "451 4.3.0 Try again later"
        if self.drop > 0:
            self.drop -= 1
            self.note("dropped")
            server.transport.abort()
            return "421 4.3.0 Closing"
        if self.hang > 0:
            self.hang -= 1
            self.note("hanging")
            await asyncio.sleep(3600)
        self.stored += 1
        name = os.path.join(self.folder, "%04d.eml" % self.stored)
        with open(name + ".part", "wb") as f:
            f.write(envelope.original_content)
        with open(name + ".rcpt", "w") as f:
            f.write(envelope.mail_from + "\n" + "\n".join(envelope.rcpt_tos) + "\n")
        os.rename(name + ".part", name)
        self.note("stored")
        return "250 2.0.0 OK"


async def main():
    p = argparse.ArgumentParser()
    p.add_argument("--folder", required=True)
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--refuse", type=int, default=0)
    p.add_argument("--drop", type=int, default=0)
    p.add_argument("--hang", type=int, default=0)
    p.add_argument("--tls")
    p.add_argument("--login")
    a = p.parse_args()
    sink = Sink(a.folder, a.refuse, a.drop, a.hang)
    options = {"enable_SMTPUTF8": True}
    if a.tls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(*a.tls.split(","))
        options.update(tls_context=context, require_starttls=True)
    if a.login:
        user, password = a.login.encode().split(b":", 1)

        def check(server, session, envelope, mechanism, data):
            ok = isinstance(data, LoginPassword) and (data.login, data.password) == (user, password)
            sink.note("login accepted" if ok else "login refused")
            return AuthResult(success=ok)

        options.update(auth_required=True, authenticator=check)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(sink, **options), "127.0.0.1", a.port, reuse_address=True)
    print("listening on %d" % server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(main())
