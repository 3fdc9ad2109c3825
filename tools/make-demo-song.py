#!/usr/bin/env python3
"""Writes the demo's song: a short silent MP3 with ID3v2.3 artist and title
tags (Chinese, UTF-16), and its lyrics file beside it (GBK, as users' files are).

    make-demo-song.py FOLDER
"""
import os
import struct
import sys

ARTIST = "歌手甲"
TITLE = "第一首歌"
LYRICS = [
    "[ti:第一首歌]",
    "[ar:歌手甲]",
    "[by:Oruma]",
    "[00:00.50]夜空中最亮的星",
    "[00:03.00]能否听清",
    "[00:05.50]那仰望的人",
    "[00:08.00]心底的孤独和叹息",
    "[00:10.50]Oruma Lyrics 演示",
    "[00:13.00]第六行歌词",
    "[00:15.50]第七行歌词",
]


def text_frame(frame_id, text):
    body = b"\x01" + "\ufeff".encode("utf-16-le") + text.encode("utf-16-le")
    return frame_id.encode("ascii") + struct.pack(">I", len(body)) + b"\x00\x00" + body


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def id3v2(frames):
    body = b"".join(frames)
    return b"ID3\x03\x00\x00" + syncsafe(len(body)) + body


def silent_frames(count):
    # MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, no padding: 417 bytes a frame.
    frame = b"\xff\xfb\x90\x64" + b"\x00" * 413
    return frame * count


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    base = os.path.join(folder, f"{ARTIST} - {TITLE}")
    with open(base + ".mp3", "wb") as f:
        f.write(id3v2([text_frame("TIT2", TITLE), text_frame("TPE1", ARTIST)]))
        f.write(silent_frames(400))
    with open(base + ".lrc", "wb") as f:
        f.write("\r\n".join(LYRICS).encode("gbk") + b"\r\n")


if __name__ == "__main__":
    main()
