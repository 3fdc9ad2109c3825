#!/usr/bin/env python3
"""Writes the demo's songs and catalogue:
- a short silent MP3 with ID3v2.3 artist and title tags (Chinese, UTF-16) and
  its lyrics file beside it (GBK, as users' files are);
- a second song without lyrics, which the catalogue knows as id 1001 (the local
  lyrics service's fixture);
- the offline catalogue db1.dat to db4.dat in PLUGIN_FOLDER/db.

    make-demo-song.py MUSIC_FOLDER [PLUGIN_FOLDER]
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


SECOND_ARTIST = "演示乐队"
SECOND_TITLE = "晨光"

# (id, title, singer, uploader) of the demo catalogue.
CATALOGUE = [
    (1001, SECOND_TITLE, SECOND_ARTIST, "oruma"),
    (1002, SECOND_TITLE + "(现场版)", SECOND_ARTIST, "oruma"),
    (2001, "另一首歌", "别的歌手", "oruma"),
]


def write_song(folder, artist, title):
    path = os.path.join(folder, f"{artist} - {title}.mp3")
    with open(path, "wb") as f:
        f.write(id3v2([text_frame("TIT2", title), text_frame("TPE1", artist)]))
        f.write(silent_frames(400))
    return path


def write_catalogue(folder):
    os.makedirs(folder, exist_ok=True)
    index = bytearray(20)
    texts = [bytearray(), bytearray(), bytearray()]
    for record in CATALOGUE:
        index += b"\x00" + struct.pack("<i", record[0])
        for stream, text in zip(texts, record[1:]):
            data = text.encode("gbk")
            index += struct.pack("<IB", len(stream), len(data))
            stream += data
    for number, data in zip((1, 2, 3), texts):
        with open(os.path.join(folder, f"db{number}.dat"), "wb") as f:
            f.write(data)
    with open(os.path.join(folder, "db4.dat"), "wb") as f:
        f.write(index)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    first = write_song(folder, ARTIST, TITLE)
    with open(first[:-4] + ".lrc", "wb") as f:
        f.write("\r\n".join(LYRICS).encode("gbk") + b"\r\n")
    write_song(folder, SECOND_ARTIST, SECOND_TITLE)
    if len(sys.argv) > 2:
        write_catalogue(os.path.join(sys.argv[2], "db"))


if __name__ == "__main__":
    main()
