// The web build's figures, measured in Debian's Chromium emulating a phone (390 x 844, ratio 3):
//   download: the first visit's files, gzipped as a server sends them (the service worker's copy
//             of the site included);
//   load:     navigation to the first drawn frame with the processor slowed down 4 times
//             (the median of five loads);
//   frame:    script time of each animation frame while a cascade runs on a 9 x 9 level (the
//             test world's third), once every texture and sound buffer is made, unthrottled.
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

// Times every animation frame callback the game runs.
function timeFrames() {
  const original = window.requestAnimationFrame.bind(window);
  window.frameTimes = [];
  window.requestAnimationFrame = callback => original(time => {
    const start = performance.now();
    callback(time);
    window.frameTimes.push(performance.now() - start);
  });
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

    const context = await browser.newContext(phone);
    await context.addInitScript(timeFrames);
    const level = await openPhone(context, url + '?world=test&level=3&seed=2');
    await started(level);
    await level.waitFor('the level', s => s.scene === 'SampleScene' && s.panels.levelInfo);
    await level.tap('button OK');
    // Every texture and sound buffer made first (a first use costs its frame; see docs/web.md).
    await level.page.waitForFunction(() => window.Module.allPrepared, null, {timeout: 30000});
    const cascade = [];
    for (let move = 0; move < 5 && cascade.length === 0; move++) {
      const s = await level.waitFor('pieces at rest', s => !s.panels.levelInfo && ready(s));
      const found = findMove(s.board, 'Red');
      await level.page.evaluate(() => { window.frameTimes = []; });
      await level.swipe(found.x, found.y, found.dx, found.dy);
      const after = await level.waitFor('the move played', t => t.counter < s.counter, 5000)
                        .catch(() => null);
      await level.waitFor('pieces at rest again', ready);
      if (after) cascade.push(...await level.page.evaluate(() => window.frameTimes));
    }
    if (cascade.length === 0) throw new Error('no move cleared');
    console.log(`script time a frame during a cascade on 9 x 9 at ratio 3: median ` +
                `${median(cascade).toFixed(2)} ms, 9 in 10 within ${share(cascade, 0.9).toFixed(2)} ms, ` +
                `slowest ${Math.max(...cascade).toFixed(2)} ms ` +
                `over ${cascade.length} frames (target at most 4 ms)`);
    await context.close();
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
