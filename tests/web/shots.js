// Screenshots of the web build in headless Chromium at the three screen shapes the game meets
// most (4:3, 3:2, 16:9): the home screen, and the letter scene the browser tour ends in.
//   usage: node shots.js WEB_FOLDER OUT_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const { runWithBrowser } = require('./chromium');

const SHAPES = [['4x3', 1024, 768], ['3x2', 960, 640], ['16x9', 1280, 720]];
// The tour's taps are placed for 3:2; on the other shapes its last tap misses and the B scene stays.
const SCRIPTS = [['home', 'replay/home.txt'], ['letter', 'replay/web_tour.txt']];

const [web, out] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(out, { recursive: true });
runWithBrowser(web, async (browser, server) => {
  for (const [shape, width, height] of SHAPES) {
    for (const [name, script] of SCRIPTS) {
      const page = await browser.newPage();
      await page.setViewport({ width, height });
      await page.goto(`${server.url}index.html?replay=${script}&seed=7`);
      await page.waitForSelector('#letterbloom-trace', { timeout: 180000 });
      const file = path.join(out, `${name}-${shape}.png`);
      await page.screenshot({ path: file });
      console.log(file);
      await page.close();
    }
  }
});
