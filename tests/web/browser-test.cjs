// The web build in Chromium emulating a phone (390 x 844 CSS pixels, ratio 3, touch), on
// localhost: title -> Play -> game menu -> Levels -> level 1 -> Play -> OK -> the swipes that win
// level 1 of the test world -> OK, each step checked in the page's snapshot; then a reload keeps
// the progress, the site plays offline, a second tab saves nothing, a damaged save is set aside,
// the back gesture in a level opens the pause screen, and hiding the page pauses the level; the
// sound goes through the desktop's master limiter.
// Usage: node browser-test.cjs SITE_DIR [--pictures DIR]
'use strict';
const path = require('node:path');
const {phone, launch, serve, openPhone, started, cellsOf, findMove, ready} = require('./phone.cjs');

const site = process.argv[2];
const picturesAt = process.argv.indexOf('--pictures');
const pictures = picturesAt > 0 ? process.argv[picturesAt + 1] : null;
const saveFile = '/persist/match3player.fun';

let passed = 0;
let failed = 0;
function check(what, ok, detail) {
  if (ok) {
    passed++;
    console.log('ok   ' + what + (detail ? ' (' + detail + ')' : ''));
  } else {
    failed++;
    console.log('FAIL ' + what + (detail ? ': ' + detail : ''));
  }
  return ok;
}

async function picture(phone, name) {
  if (!pictures) return;
  await phone.page.waitForTimeout(1000);  // panels fade in
  await phone.page.screenshot({path: path.join(pictures, name), scale: 'css'});
}

// The game's sound: every channel summed on one bus through the desktop's master limiter, in an
// audio worklet. Mixes of the game's own clips are rendered offline through the same limiter
// node the game makes, and compared with the limiter module run over the plain sum directly.
async function checkMasterMix(phone) {
  await phone.page.waitForFunction(() => window.Module.allPrepared && window.Module.sound &&
                                         window.Module.sound.limiter, null, {timeout: 15000})
      .catch(() => null);
  const r = await phone.page.evaluate(async () => {
    const sound = window.Module.sound;
    if (!(sound.limiter instanceof AudioWorkletNode)) return {worklet: false};
    const rate = 44100;
    const frames = rate;  // longer than any clearing sound
    const clip = name => sound.names.indexOf(name);
    // Clips started together at the volumes given, as the game's channels play them.
    const render = async (volumes, limited) => {
      const context = new OfflineAudioContext(2, frames, rate);
      const bus = context.createGain();
      let end = bus;
      if (limited) {
        end = await window.match3.openLimiter(context);
        bus.connect(end);
      }
      end.connect(context.destination);
      for (const [index, volume] of volumes) {
        const source = context.createBufferSource();
        source.buffer = sound.buffers[index];
        const gain = context.createGain();
        gain.gain.value = volume;
        source.connect(gain).connect(bus);
        source.start(0);
      }
      const out = await context.startRendering();
      return [out.getChannelData(0), out.getChannelData(1)];
    };
    const bytes = await (await fetch('limiter.wasm')).arrayBuffer();
    const {instance} = await WebAssembly.instantiate(bytes, {wasi_snapshot_preview1: {proc_exit() {}}});
    const limiter = instance.exports;
    if (limiter._initialize) limiter._initialize();
    // The limiter module over a whole plain sum at once.
    const direct = plain => {
      const mix = new Float32Array(limiter.memory.buffer, limiter.limiter_open(rate, frames), frames * 2);
      for (let i = 0; i < frames; ++i) {
        mix[2 * i] = plain[0][i] * 32768;
        mix[2 * i + 1] = plain[1][i] * 32768;
      }
      limiter.limiter_process(frames);
      return new Int16Array(limiter.memory.buffer, limiter.limiter_output(), frames * 2).slice();
    };
    const differing = (rendered, expected) => {
      let count = 0;
      for (let i = 0; i < frames; ++i) {
        if (rendered[0][i] * 32768 !== expected(2 * i) || rendered[1][i] * 32768 !== expected(2 * i + 1)) ++count;
      }
      return count;
    };
    const peak = channels => Math.max(...channels.map(c => c.reduce((m, v) => Math.max(m, Math.abs(v)), 0))) * 32768;

    const loud = sound.names.filter(n => n.startsWith('clear')).concat(['music1']).map(n => [clip(n), 1]);
    const plain = await render(loud, false);
    const limited = await render(loud, true);
    const reference = direct(plain);
    const quiet = [[clip('clear2'), 0.5], [clip('music1'), 0.25]];
    const quietPlain = await render(quiet, false);
    const quietLimited = await render(quiet, true);
    const delay = limiter.limiter_delay_frames();
    return {
      worklet: true, clips: loud.length, plainPeak: peak(plain), limitedPeak: peak(limited),
      differing: differing(limited, i => reference[i]),
      quietPeak: peak(quietPlain),
      quietDiffering: differing(quietLimited, i => {
        const frame = (i >> 1) - delay;
        const x = frame < 0 ? 0 : quietPlain[i & 1][frame] * 32768;
        return Math.sign(x) * Math.floor(Math.abs(x) + 0.5);  // to whole samples, as the desktop's
      }),
    };
  });
  check('the game\'s channels are summed through the master limiter in an audio worklet', r.worklet);
  if (!r.worklet) return;
  check('every clearing sound at once over the music never reaches full scale',
        r.plainPeak > 32767 && r.limitedPeak <= 32000,
        `${r.clips} clips: plain sum peaks at ${r.plainPeak}, limited at ${r.limitedPeak}`);
  check('the worklet sends what the limiter makes of the sum, sample for sample',
        r.differing === 0, `${r.differing} frames differ`);
  check('below the ceiling the mix passes unchanged, only delayed by the look-ahead',
        r.quietPeak < 32000 && r.quietDiffering === 0,
        `peak ${r.quietPeak}, ${r.quietDiffering} frames differ`);
}

async function playLevelOne(phone) {
  let s = await phone.waitFor('the title', s => s.scene === 'Splash' && s.panels.start);
  check('title shown', true);
  await picture(phone, 'web-title.png');
  await phone.tap('button MenuGame');
  await phone.waitFor('the game menu', s => s.panels.menu);
  check('Play opens the game menu', true);
  await phone.tap('button PlayGame');
  await phone.waitFor('the level select', s => s.panels.levels);
  check('Levels opens the level select', true);
  await phone.tap('button ConfirmPanel 1');
  await phone.waitFor('the confirm panel', s => s.panels.confirm);
  check('level 1 asks to confirm', true);
  await phone.tap('button Play');
  s = await phone.waitFor('the level', s => s.scene === 'SampleScene' && s.panels.levelInfo);
  check('Play opens level 1 with its info panel', s.counter === 10, 'moves ' + s.counter);
  await phone.tap('button OK');
  s = await phone.waitFor('pieces at rest', s => !s.panels.levelInfo && ready(s));
  check('OK starts the level', s.score === 0);
  // WebGL draws each piece where the board has it: the middle of a piece shows its colour.
  const strongest = {Red: 0, Green: 1, Blue: 2};
  const cells = cellsOf(s.board);
  const seen = [];
  for (const [colour, channel] of Object.entries(strongest)) {
    let found = null;
    for (let y = 0; y < cells.height && !found; y++) {
      for (let x = 0; x < cells.width && !found; x++) if (cells.at(x, y) === colour) found = {x, y};
    }
    if (!found) continue;
    const rgb = await phone.pixel(await phone.locate(`cell ${found.x} ${found.y}`));
    seen.push(colour + ' ' + rgb.join(','));
    if (!(rgb[channel] > 1.3 * Math.max(...rgb.filter((_, i) => i !== channel)))) {
      check('the pieces are drawn in their colours', false, seen.join('; '));
      break;
    }
  }
  if (seen.length === Object.keys(strongest).length) {
    check('the pieces are drawn in their colours', true, seen.join('; '));
  }
  await picture(phone, 'web-level.png');
  for (let move = 0; move < 10 && !s.panels.win; move++) {
    const found = findMove(s.board, 'Red');
    if (!check('a move is on the board', found !== null, s.board.join('/'))) return;
    const before = s.counter;
    await phone.swipe(found.x, found.y, found.dx, found.dy);
    s = await phone.waitFor('the move played', s => s.counter < before || s.panels.win);
    s = await phone.waitFor('the board at rest', s => ready(s) || s.panels.win || s.panels.lose);
    console.log(`     swipe ${found.x},${found.y} ${found.dx},${found.dy}: score ${s.score}, moves ${s.counter}`);
  }
  s = await phone.waitFor('the win panel', s => s.panels.win, 10000);
  check('the swipes win level 1', s.panels.win && s.score > 0, 'score ' + s.score);
  await picture(phone, 'web-won.png');
  await phone.tap('button WinOK');
  s = await phone.waitFor('back in the menus', s => s.scene === 'Splash');
  check('OK leaves the level with its stars',
        s.progress.unlocked.includes(1) && s.levelSelect.levels[0].stars > 0,
        JSON.stringify(s.progress));
}

async function main() {
  const {server, url} = await serve(site);
  const browser = await launch();
  try {
    const context = await browser.newContext(phone);
    const game = url + '?world=test&seed=7';
    let phone1 = await openPhone(context, game);
    await started(phone1);
    await playLevelOne(phone1);
    await checkMasterMix(phone1);

    await phone1.page.evaluate(() => navigator.serviceWorker.ready);
    // The test's browser context is a private one, which never installs: only the site's own
    // faults count.
    const faults = (await phone1.cdp.send('Page.getInstallabilityErrors'))
                       .installabilityErrors.filter(e => e.errorId !== 'in-incognito');
    check('the site can be installed to the home screen', faults.length === 0,
          JSON.stringify(faults));
    await phone1.page.waitForFunction(() => (window.match3.module.storageSyncs || 0) > 0);
    await phone1.page.reload();
    await started(phone1);
    let s = await phone1.waitFor('the title again', s => s.scene === 'Splash');
    check('a reload keeps level 2 open and level 1\'s stars',
          !s.levelSelect.levels[1].locked && s.levelSelect.levels[0].stars > 0,
          JSON.stringify(s.levelSelect.levels.slice(0, 2)));

    // Offline: the service worker answers for the whole site.
    await context.setOffline(true);
    await phone1.page.reload();
    await started(phone1);
    s = await phone1.waitFor('the title offline', s => s.scene === 'Splash');
    check('the game starts offline', s.levelSelect.levels[0].stars > 0);
    await context.setOffline(false);

    // A second tab: the first one plays, the second says so and starts no game.
    const phone2 = await openPhone(context, game);
    await phone2.page.waitForFunction(() => window.match3 && window.match3.elsewhere, null,
                                      {timeout: 10000}).catch(() => null);
    const elsewhere = await phone2.page.evaluate(() => !!(window.match3 && window.match3.elsewhere));
    check('a second tab says the game is open elsewhere and saves nothing', elsewhere);
    await phone2.page.close();

    // A damaged save: set aside, and the game starts afresh.
    const syncs = await phone1.page.evaluate(file => {
      const before = window.match3.module.storageSyncs || 0;
      window.match3.module.FS.writeFile(file, 'not a save file');
      window.match3.module.syncStorage();
      return before;
    }, saveFile);
    await phone1.page.waitForFunction(n => window.match3.module.storageSyncs > n, syncs);
    await phone1.page.reload();
    await started(phone1);
    s = await phone1.waitFor('the title after the damage', s => s.scene === 'Splash');
    const files = await phone1.page.evaluate(() => window.match3.module.FS.readdir('/persist'));
    check('a damaged save is kept aside and the game starts fresh',
          files.includes('match3player.fun.unreadable-1') && s.progress.unlocked.length === 1,
          files.join(' ') + ' ' + JSON.stringify(s.progress));

    // The back gesture in a level pauses it and stays on the page.
    await phone1.page.goto(game + '&level=1');
    await started(phone1);
    await phone1.waitFor('the level', s => s.scene === 'SampleScene' && s.panels.levelInfo);
    await phone1.tap('button OK');
    await phone1.waitFor('pieces at rest', s => !s.panels.levelInfo && ready(s));
    await phone1.page.goBack();
    s = await phone1.waitFor('the pause screen', s => s.paused, 5000).catch(() => null);
    check('the back gesture in a level opens the pause screen',
          s !== null && s.panels.pause && phone1.page.url().includes('level=1'));

    // Hiding the page sends the game to the background: the level pauses, the files are stored.
    await phone1.page.goto(game + '&level=1');
    await started(phone1);
    await phone1.waitFor('the level', s => s.scene === 'SampleScene' && s.panels.levelInfo);
    await phone1.tap('button OK');
    await phone1.waitFor('pieces at rest', s => !s.panels.levelInfo && ready(s));
    const before = await phone1.page.evaluate(() => {
      const syncs = window.match3.module.storageSyncs || 0;
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
      document.dispatchEvent(new Event('visibilitychange'));
      return syncs;
    });
    s = await phone1.waitFor('the pause screen', s => s.paused, 5000).catch(() => null);
    const stored = await phone1.page.waitForFunction(n => window.match3.module.storageSyncs > n,
                                                     before, {timeout: 5000})
                       .then(() => true, () => false);
    check('a hidden page pauses the level and stores the files', s !== null && stored);
  } catch (error) {
    check('the run', false, error.message);
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main();
