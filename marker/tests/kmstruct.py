"""The little-endian field reader the struct checks share: 32-bit integers,
bytes, doubles and GBK strings with a 32-bit length; a read past the end
stops the check."""
import struct


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.at + size > len(self.data):
            raise SystemExit(f'short at {self.at}')
        value = struct.unpack_from(fmt, self.data, self.at)[0]
        self.at += size
        return value

    def i32(self):
        return self.take('<i')

    def u8(self):
        return self.take('<B')

    def f64(self):
        return self.take('<d')

    def text(self):
        n = self.i32()
        raw = self.data[self.at:self.at + n]
        if n < 0 or len(raw) != n:
            raise SystemExit(f'bad text at {self.at}')
        self.at += n
        return raw.decode('gbk')
