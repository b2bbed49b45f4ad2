// The web build in Chromium emulating a phone (390 x 844 CSS pixels, ratio 3, touch), on
// localhost: title -> Play -> game menu -> Levels -> level 1 -> Play -> OK -> the swipes that win
// level 1 of the test world -> OK, each step checked in the page's snapshot; then a reload keeps
// the progress, a damaged save is set aside, the site plays offline, a second tab saves nothing.
// Usage: node browser-test.cjs SITE_DIR [--pictures DIR]
'use strict';
const {spawn} = require('node:child_process');
const path = require('node:path');
const {chromium} = require(path.resolve(__dirname, '../../build/npm/node_modules/playwright-core'));

const site = process.argv[2];
const picturesAt = process.argv.indexOf('--pictures');
const pictures = picturesAt > 0 ? process.argv[picturesAt + 1] : null;
const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
               hasTouch: true};
const saveFile = '/persist/match3player.fun';

let passed = 0;
let failed = 0;
function check(what, ok, detail) {
  if (ok) {
    passed++;
    console.log('ok   ' + what);
  } else {
    failed++;
    console.log('FAIL ' + what + (detail ? ': ' + detail : ''));
  }
  return ok;
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath,
                         [path.resolve(__dirname, '../../tools/web/serve.mjs'), site, '0', '127.0.0.1']);
    server.stdout.on('data', data => {
      const found = /http:\/\/localhost:(\d+)\//.exec(String(data));
      if (found) resolve({server, url: 'http://localhost:' + found[1] + '/'});
    });
    server.on('exit', code => reject(new Error('server stopped: ' + code)));
  });
}

class Phone {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }
  snapshot() { return this.page.evaluate(() => window.match3.snapshot()); }
  async waitFor(what, predicate, timeout = 15000) {
    const until = Date.now() + timeout;
    let last = null;
    while (Date.now() < until) {
      last = await this.snapshot();
      if (predicate(last)) return last;
      await this.page.waitForTimeout(50);
    }
    throw new Error('timed out waiting for ' + what + '; last snapshot: ' +
                    JSON.stringify(last).slice(0, 600));
  }
  async locate(what) {
    const at = await this.page.evaluate(q => window.match3.locate(q), what);
    if (at.x === undefined) throw new Error('not on the screen: ' + what);
    return at;
  }
  async touch(type, at) {
    await this.cdp.send('Input.dispatchTouchEvent',
                        {type, touchPoints: type === 'touchEnd' ? [] : [{x: at.x, y: at.y}]});
  }
  async tap(what) {
    const at = await this.locate(what);
    await this.touch('touchStart', at);
    await this.page.waitForTimeout(60);
    await this.touch('touchEnd', at);
  }
  // Press at the cell's centre and release 1.5 cells away, through a few moves.
  async swipe(x, y, dx, dy) {
    const from = await this.locate(`cell ${x} ${y}`);
    const next = await this.locate(`cell ${x + dx} ${y + dy}`);
    const to = {x: from.x + (next.x - from.x) * 1.5, y: from.y + (next.y - from.y) * 1.5};
    await this.touch('touchStart', from);
    for (let i = 1; i <= 4; i++) {
      await this.page.waitForTimeout(16);
      await this.touch('touchMove', {x: from.x + (to.x - from.x) * i / 4,
                                     y: from.y + (to.y - from.y) * i / 4});
    }
    await this.touch('touchEnd', to);
  }
  async picture(name) {
    if (pictures) await this.page.screenshot({path: path.join(pictures, name)});
  }
}

async function openPhone(context, url) {
  const page = await context.newPage();
  page.on('pageerror', error => console.log('page error: ' + error.message));
  await page.goto(url);
  const cdp = await context.newCDPSession(page);
  return new Phone(page, cdp);
}

async function started(phone) {
  await phone.page.waitForFunction(() => window.match3 && window.match3.firstFrame, null,
                                   {timeout: 20000});
}

// The rows come top first, one token a cell; cells count from the bottom-left.
function cellsOf(board) {
  const rows = board.map(row => row.split(' '));
  const height = rows.length;
  return {width: rows[0].length, height, at: (x, y) => rows[height - 1 - y][x]};
}

// A swap that lines up three of a colour, preferring the goal's colour.
function findMove(board, goal) {
  const cells = cellsOf(board);
  const colourAt = (x, y, swap) => {
    const [a, b] = swap;
    if (x === a.x && y === a.y) return cells.at(b.x, b.y);
    if (x === b.x && y === b.y) return cells.at(a.x, a.y);
    return cells.at(x, y);
  };
  const lineAt = (x, y, swap) => {
    const c = colourAt(x, y, swap);
    const same = (px, py) => px >= 0 && py >= 0 && px < cells.width && py < cells.height &&
                             colourAt(px, py, swap) === c;
    let h = 1;
    for (let i = x - 1; same(i, y); i--) h++;
    for (let i = x + 1; same(i, y); i++) h++;
    let v = 1;
    for (let j = y - 1; same(x, j); j--) v++;
    for (let j = y + 1; same(x, j); j++) v++;
    return (h >= 3 || v >= 3) ? c : null;
  };
  let any = null;
  for (let y = 0; y < cells.height; y++) {
    for (let x = 0; x < cells.width; x++) {
      for (const [dx, dy] of [[1, 0], [0, 1]]) {
        if (x + dx >= cells.width || y + dy >= cells.height) continue;
        const swap = [{x, y}, {x: x + dx, y: y + dy}];
        const made = [lineAt(x, y, swap), lineAt(x + dx, y + dy, swap)];
        if (made.includes(goal)) return {x, y, dx, dy};
        if (!any && made.some(c => c)) any = {x, y, dx, dy};
      }
    }
  }
  return any;
}

const ready = s => s.currentState === 'move' && s.moving && s.moving.length === 0;

async function playLevelOne(phone) {
  let s = await phone.waitFor('the title', s => s.scene === 'Splash' && s.panels.start);
  check('title shown', true);
  await phone.picture('web-title.png');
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
  await phone.picture('web-level.png');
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
  await phone.picture('web-won.png');
  await phone.tap('button WinOK');
  s = await phone.waitFor('back in the menus', s => s.scene === 'Splash');
  check('OK leaves the level with its stars',
        s.progress.unlocked.includes(1) && s.levelSelect.levels[0].stars > 0,
        JSON.stringify(s.progress));
}

async function main() {
  const {server, url} = await serve();
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
  try {
    const context = await browser.newContext(phone);
    const game = url + '?world=test&seed=7';
    let phone1 = await openPhone(context, game);
    await started(phone1);
    await playLevelOne(phone1);

    await phone1.page.evaluate(() => navigator.serviceWorker.ready);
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
