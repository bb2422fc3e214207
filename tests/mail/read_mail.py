#!/usr/bin/python3
"""Reads mail files with Python's email parser and prints what a mail reader shows, as JSON."""
import email
import email.policy
import email.utils
import json
import sys

mails = []
for name in sys.argv[1:]:
    with open(name, "rb") as f:
        m = email.message_from_bytes(f.read(), policy=email.policy.default)
    date = email.utils.parsedate_to_datetime(m["Date"]) if m["Date"] else None
    mails.append({
        "file": name,
        "headers": m.keys(),
        "subject": str(m["Subject"]),
        "from": m["From"].addresses[0].addr_spec if m["From"] else "",
        "to": [a.addr_spec for a in m["To"].addresses] if m["To"] else [],
        "replyTo": m["Reply-To"].addresses[0].addr_spec if m["Reply-To"] else "",
        "date": date.isoformat() if date else "",
        "messageId": str(m["Message-ID"] or ""),
        "contentType": m.get_content_type(),
        "charset": m.get_content_charset() or "",
        "defects": len(m.defects),
        "body": m.get_content().replace("\r\n", "\n"),  # the lines as a reader shows them
    })
json.dump(mails, sys.stdout, ensure_ascii=False)
