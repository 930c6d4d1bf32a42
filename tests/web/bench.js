// Figures of the web build: its download size (gzip), the time from page load to the splash's
// first frame in headless Chromium, and the CPU a frame of one animated scene costs in the browser
// (every Chromium process, WebGL drawn by SwiftShader on the CPU).
//   usage: node bench.js WEB_FOLDER SCENE   prints one "name: value" line per figure
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { runWithBrowser } = require('./chromium');

const DOWNLOAD = ['index.html', 'page.js', 'letterbloom-data.js', 'letterbloom.js', 'letterbloom.wasm', 'letterbloom.data'];
const LOADS = 5;
const WARM_UP_FRAMES = 120, MEASURED_FRAMES = 600;

function gzipSize(folder) {
  return DOWNLOAD.reduce((sum, name) => sum + zlib.gzipSync(fs.readFileSync(path.join(folder, name)), { level: 9 }).length, 0);
}

// User and system CPU seconds of a process and everything it started.
function treeCpuSeconds(rootPid) {
  const stats = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d)).map((pid) => {
    try {
      const text = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      return { pid: Number(pid), ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) };
    } catch (e) {
      return null;
    }
  }).filter(Boolean);
  const inTree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const s of stats) if (!inTree.has(s.pid) && inTree.has(s.ppid)) { inTree.add(s.pid); grew = true; }
  }
  return stats.filter((s) => inTree.has(s.pid)).reduce((sum, s) => sum + s.ticks, 0) / 100;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const [web, scene] = process.argv.slice(2);
runWithBrowser(path.resolve(web), async (browser, server) => {
  console.log(`download (gzip): ${(gzipSize(web) / 1e6).toFixed(1)} MB`);

  const firstFrames = [];
  for (let i = 0; i < LOADS; i++) {
    const context = await browser.createBrowserContext();  // a first visit: nothing cached
    const page = await context.newPage();
    await page.setViewport({ width: 960, height: 640 });
    await page.goto(server.url + 'index.html');
    firstFrames.push(await page.waitForFunction(() => window.letterbloomFirstFrame, { timeout: 60000 })
      .then((handle) => handle.jsonValue()));
    await context.close();
  }
  console.log(`page load to the splash's first frame: ${Math.round(median(firstFrames))} ms ` +
              `(median of ${LOADS}; ${firstFrames.map(Math.round).join(', ')})`);

  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 640 });
  await page.goto(`${server.url}index.html?replay=replay/bench_frames.txt&start=${scene}&seed=1`);
  const framesRun = () => page.evaluate(() => Module.framesRun || 0);
  await page.waitForFunction((n) => (Module.framesRun || 0) >= n, { timeout: 120000 }, WARM_UP_FRAMES);
  const pid = browser.process().pid;
  const [cpu0, frames0] = [treeCpuSeconds(pid), await framesRun()];
  await page.waitForFunction((n) => (Module.framesRun || 0) >= n, { timeout: 300000, polling: 50 },
                             frames0 + MEASURED_FRAMES);
  const [cpu1, frames1] = [treeCpuSeconds(pid), await framesRun()];
  console.log(`browser frame of ${scene}, 960 x 640, drawn: ${((cpu1 - cpu0) / (frames1 - frames0) * 1000).toFixed(2)} ms CPU`);
});
