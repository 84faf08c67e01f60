// Per-pixel comparison of two PNG files of the same size: the largest difference of a colour
// channel (0-255), and how many pixels differ by more than a tolerance.
'use strict';
const fs = require('fs');
const { PNG } = require('pngjs');

function read(fileOrBuffer) {
  return PNG.sync.read(Buffer.isBuffer(fileOrBuffer) ? fileOrBuffer : fs.readFileSync(fileOrBuffer));
}

function compare(a, b, tolerance) {
  const pa = read(a), pb = read(b);
  if (pa.width !== pb.width || pa.height !== pb.height)
    return { sameSize: false, size: [pa.width, pa.height, pb.width, pb.height] };
  let maxDiff = 0, over = 0, sum = 0;
  const n = pa.width * pa.height;
  for (let i = 0; i < n; i++) {
    let d = 0;
    for (let c = 0; c < 4; c++) d = Math.max(d, Math.abs(pa.data[4 * i + c] - pb.data[4 * i + c]));
    sum += d;
    if (d > maxDiff) maxDiff = d;
    if (d > tolerance) over++;
  }
  return { sameSize: true, width: pa.width, height: pa.height, maxDiff, over, overShare: over / n, meanDiff: sum / n };
}

module.exports = { compare, read };
