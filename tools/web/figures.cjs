// The web build's figures, measured in Debian's Chromium emulating a phone (390 x 844, ratio 3):
//   download: the first visit's files, gzipped as a server sends them (the service worker's copy
//             of the site included);
//   load:     navigation to the first drawn frame with the processor slowed down 4 times
//             (the median of five loads);
//   frame:    script time of each animation frame while a cascade runs on a 9 x 9 level (the
//             test world's third), once everything made ahead is made, unthrottled; the frames
//             of five runs, each in a fresh page, from a trace of the page: the time the page's
//             thread ran in each (and, beside it, each one's wall time, which on a busy machine
//             also holds the time other programs had the processor).
// Usage: node figures.cjs SITE_DIR
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {phone, launch, serve, openPhone, started, findMove, ready} =
    require('../../tests/web/phone.cjs');

const site = process.argv[2];
const firstVisit = ['index.html', 'page.js', 'game.js', 'game.wasm', 'limiter.wasm',
                    'limiter-worklet.js', 'manifest.webmanifest', 'sw.js', 'icon-192.png',
                    'icon-512.png'];

const share = (values, q) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) * q)];
const median = values => share(values, 0.5);

// The animation frames of the page's main thread in a trace: how long each took (wall) and how
// much of that the thread itself ran (thread).
function framesOf(trace) {
  const events = JSON.parse(trace.toString()).traceEvents;
  const frames = events.filter(e => e.name === 'FireAnimationFrame' && e.ph === 'X');
  return {wall: frames.map(e => e.dur / 1000), thread: frames.map(e => e.tdur / 1000)};
}

const kCascadeRuns = 5;

// The animation frames from a swipe that clears until the pieces are at rest, in a fresh page.
async function cascadeFrames(browser, url) {
  const context = await browser.newContext(phone);
  try {
    const level = await openPhone(context, url + '?world=test&level=3&seed=2');
    await started(level);
    await level.waitFor('the level', s => s.scene === 'SampleScene' && s.panels.levelInfo);
    await level.tap('button OK');
    // Everything made ahead first (a first use costs its frame; see docs/web.md).
    await level.page.waitForFunction(() => window.Module.allPrepared, null, {timeout: 30000});
    for (let move = 0; move < 5; move++) {
      const s = await level.waitFor('pieces at rest', s => !s.panels.levelInfo && ready(s));
      const found = findMove(s.board, 'Red');
      await browser.startTracing(level.page, {categories: ['devtools.timeline']});
      await level.swipe(found.x, found.y, found.dx, found.dy);
      const after = await level.waitFor('the move played', t => t.counter < s.counter, 5000)
                        .catch(() => null);
      await level.waitFor('pieces at rest again', ready);
      const trace = await browser.stopTracing();
      if (after) return framesOf(trace);
    }
    throw new Error('no move cleared');
  } finally {
    await context.close();
  }
}

async function main() {
  let total = 0;
  for (const name of firstVisit) {
    const bytes = zlib.gzipSync(fs.readFileSync(path.join(site, name)), {level: 9}).length;
    total += bytes;
    console.log(`download ${name}: ${(bytes / 1024).toFixed(1)} KB gzip`);
  }
  console.log(`download total: ${(total / 1024).toFixed(0)} KB gzip (target at most 800 KB)`);

  const {server, url} = await serve(site);
  const browser = await launch();
  try {
    const loads = [];
    for (let i = 0; i < 5; i++) {
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
      await page.goto(url + '?seed=1');
      await page.waitForFunction(() => window.match3 && window.match3.firstFrame, null,
                                 {timeout: 30000});
      loads.push(await page.evaluate(() => window.match3.firstFrame));
      await context.close();
    }
    console.log(`load to first frame, processor 4x slower: ${median(loads).toFixed(0)} ms ` +
                `(runs ${loads.map(t => t.toFixed(0)).join(', ')}; target at most 1000 ms)`);

    const wall = [];
    const thread = [];
    const slowest = [];
    for (let run = 0; run < kCascadeRuns; run++) {
      const frames = await cascadeFrames(browser, url);
      wall.push(...frames.wall);
      thread.push(...frames.thread);
      slowest.push(Math.max(...frames.thread));
    }
    const figures = values => `median ${median(values).toFixed(2)} ms, 99 in 100 within ` +
                              `${share(values, 0.99).toFixed(2)} ms, slowest ` +
                              `${Math.max(...values).toFixed(2)} ms`;
    console.log(`script time a frame during a cascade on 9 x 9 at ratio 3, ${thread.length} frames ` +
                `of ${kCascadeRuns} runs: ${figures(thread)} (slowest of each run ` +
                `${slowest.map(t => t.toFixed(2)).join(', ')}; target at most 4 ms)`);
    console.log(`  the same frames in wall time, with the machine's other work: ${figures(wall)}`);
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
