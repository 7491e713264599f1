// The page's icons, drawn here: a turned spindle on the lathe between its two centres, a
// chisel under it, on the workshop's dark brown. Square, full bleed (the spindle keeps within
// the middle 80 %, so a launcher's round or squircle mask never cuts it).
import { deflateSync } from 'node:zlib';

const BACKDROP = [0x2b, 0x1d, 0x14];
const BACKDROP_LIGHT = [0x4a, 0x33, 0x24];
const WOOD = [0xd9, 0xa4, 0x41];
const WOOD_DARK = [0x9c, 0x68, 0x2a];
const STEEL = [0xc8, 0xcc, 0xd2];
const STEEL_DARK = [0x6e, 0x74, 0x7c];
const HANDLE = [0x7a, 0x3e, 0x22];

// The spindle's radius along its length, u from 0 to 1: a vase with a bead and a cove.
function spindleRadius(u) {
  const body = 0.11 + 0.05 * Math.sin(Math.PI * u);
  const bead = 0.035 * Math.exp(-(((u - 0.3) / 0.05) ** 2));
  const cove = -0.045 * Math.exp(-(((u - 0.62) / 0.07) ** 2));
  return body + bead + cove;
}

// The colour at a point of the unit square (x right, y down), or null for the backdrop.
function shade(x, y) {
  // The spindle: across from 0.16 to 0.84, centred at y 0.42.
  const u = (x - 0.16) / 0.68;
  if (u >= 0 && u <= 1) {
    const r = spindleRadius(u);
    const dy = y - 0.42;
    if (Math.abs(dy) <= r) {
      // Rings of the grain across the piece, lit from above.
      const ring = 0.5 + 0.5 * Math.sin(u * 70 + Math.sin(u * 9) * 2);
      const light = 1.05 - 0.45 * ((dy / r + 1) / 2) ** 1.5;
      const grain = ring > 0.82 ? WOOD_DARK : WOOD;
      return grain.map((c) => Math.min(255, c * light));
    }
  }
  // The two centres holding it.
  for (const [cx, dir] of [[0.16, -1], [0.84, 1]]) {
    const along = (x - cx) * dir;
    if (along >= 0 && along <= 0.06 && Math.abs(y - 0.42) <= 0.02 + along * 0.6) return STEEL;
    if (along > 0.06 && along <= 0.12 && Math.abs(y - 0.42) <= 0.07) return STEEL_DARK;
  }
  // The chisel: a blade pointing up at the piece, a handle below.
  const cx = 0.5;
  if (y >= 0.63 && y <= 0.8) {
    const half = 0.035 * Math.min(1, (y - 0.63) / 0.03);
    if (Math.abs(x - cx) <= half) return x < cx ? STEEL : STEEL_DARK;
  }
  if (y > 0.8 && y <= 0.93 && Math.abs(x - cx) <= 0.045) return HANDLE;
  return null;
}

function backdrop(x, y) {
  const d = Math.hypot(x - 0.5, y - 0.45) / 0.75;
  const t = Math.max(0, 1 - d);
  return BACKDROP.map((c, i) => c + (BACKDROP_LIGHT[i] - c) * t);
}

/** The icon as RGBA rows, `size` pixels square, 4 × 4 samples a pixel. */
export function drawIcon(size) {
  const rgba = Buffer.alloc(size * size * 4);
  const samples = 4;
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < samples; ++sy) {
        for (let sx = 0; sx < samples; ++sx) {
          const x = (px + (sx + 0.5) / samples) / size;
          const y = (py + (sy + 0.5) / samples) / size;
          const c = shade(x, y) || backdrop(x, y);
          for (let i = 0; i < 3; ++i) sum[i] += c[i];
        }
      }
      const o = (py * size + px) * 4;
      for (let i = 0; i < 3; ++i) rgba[o + i] = Math.round(sum[i] / (samples * samples));
      rgba[o + 3] = 255;
    }
  }
  return rgba;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

/** RGBA rows as a PNG file (8-bit RGBA, no filtering). */
export function encodePng(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits a channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) {
    rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
