// Packs a PNG's image data with zlib's best compression, in place: `node png-pack.mjs FILE...`.
// The icon tool writes its PNGs with stored blocks; static hosts send PNGs as they are.
import {readFileSync, writeFileSync} from 'node:fs';
import {deflateSync, inflateSync} from 'node:zlib';

const table = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const b of bytes) c = table[(c ^ b) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

for (const file of process.argv.slice(2)) {
  const png = readFileSync(file);
  const parts = [png.subarray(0, 8)];
  const data = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IDAT') {
      data.push(body);
    } else {
      if (type === 'IEND') parts.push(chunk('IDAT', deflateSync(inflateSync(Buffer.concat(data)), {level: 9})));
      parts.push(png.subarray(at, at + 12 + length));
    }
    at += 12 + length;
  }
  writeFileSync(file, Buffer.concat(parts));
}
