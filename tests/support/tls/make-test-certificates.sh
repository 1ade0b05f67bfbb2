#!/bin/sh
# Makes the test certificate authority and the two server identities the TLS
# fake server presents: one the authority signed, one signed by nobody the
# tests trust. Valid for a century; run again only to replace them.
set -e
cd "$(dirname "$0")"
days=36500
ext="subjectAltName=IP:127.0.0.1,DNS:localhost"
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out test-ca.pem -days $days -subj "/CN=Quillfern test authority"
openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj "/CN=127.0.0.1"
openssl x509 -req -in server.csr -CA test-ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days $days -extfile /dev/stdin <<X
$ext
X
openssl req -x509 -newkey rsa:2048 -nodes -keyout untrusted.key -out untrusted.pem -days $days -subj "/CN=127.0.0.1" \
  -addext "$ext"
rm -f ca.key server.csr test-ca.srl
