// Debian's Chromium, headless with WebGL through SwiftShader, driven by puppeteer-core; and the
// pixels of a PNG screenshot, for telling a drawn frame from a flat one.
'use strict';
const puppeteer = require('puppeteer-core');
const zlib = require('zlib');
const { serve } = require('./static_server');

function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
}

// A command-line tool's whole run: the web folder served on 127.0.0.1 and Chromium opened for
// `body(browser, server)`, both closed again however it ends; a failure exits with status 1.
function runWithBrowser(webFolder, body) {
  (async () => {
    const server = await serve(webFolder, __dirname);
    const browser = await launch();
    try {
      await body(browser, server);
    } finally {
      await browser.close();
      await server.close();
    }
  })().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

// The RGBA pixels of an 8-bit, non-interlaced RGB or RGBA PNG (what Chromium writes).
function decodePng(png) {
  const buffer = Buffer.from(png);
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit non-interlaced PNGs are read');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error('only RGB and RGBA PNGs are read');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[i] = (line[i] + predictor) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 4; k++) pixels[(y * width + x) * 4 + k] = k < channels ? row[x * channels + k] : 255;
    }
    [previous, row] = [row, previous];
  }
  return { width, height, pixels };
}

// How many different colours a screenshot holds.
function distinctColours(png) {
  const { pixels } = decodePng(png);
  const seen = new Set();
  for (let i = 0; i < pixels.length; i += 4) seen.add(pixels.readUInt32BE(i));
  return seen.size;
}

module.exports = { launch, runWithBrowser, decodePng, distinctColours };
