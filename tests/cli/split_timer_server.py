"""A split timer's server for the command-line checks: listens on a free port of 127.0.0.1,
writes the port to a file once it listens, and then behaves as told:
  read     keep everything the game sends and write it to the output file when the game hangs up
  silent   accept and never read
  garbage  accept and send bytes that mean nothing, without end
  close    accept and hang up at once, every time
It stops by itself after a while, so a failed check never leaves it behind."""
import os
import socket
import sys
import time

mode, port_file, out_file = sys.argv[1], sys.argv[2], sys.argv[3]
listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(4)
listener.settimeout(0.5)
with open(port_file + ".tmp", "w") as f:
    f.write(str(listener.getsockname()[1]))
os.rename(port_file + ".tmp", port_file)

deadline = time.time() + 120
received = b""
while time.time() < deadline:
    try:
        peer, _ = listener.accept()
    except socket.timeout:
        continue
    if mode == "close":
        peer.close()
        continue
    if mode == "silent":
        time.sleep(deadline - time.time())
        break
    if mode == "garbage":
        peer.setblocking(False)
        while time.time() < deadline:
            try:
                peer.send(bytes(range(256)) * 16)
            except BlockingIOError:
                time.sleep(0.01)
            except OSError:
                break
        break
    peer.settimeout(60)
    while True:
        try:
            chunk = peer.recv(4096)
        except OSError:
            break
        if not chunk:
            break
        received += chunk
    break
with open(out_file, "wb") as f:
    f.write(received)
