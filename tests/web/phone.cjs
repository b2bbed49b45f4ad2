// Driving the web build in Chromium as a phone: the site served on localhost, touches through
// the devtools protocol, the page's snapshot and the places of things on its screen.
'use strict';
const {spawn} = require('node:child_process');
const path = require('node:path');
const zlib = require('node:zlib');
const {chromium} = require(path.resolve(__dirname, '../../build/npm/node_modules/playwright-core'));

// 390 x 844 CSS pixels at ratio 3, touch: a phone of today.
const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
               hasTouch: true};

function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
}

function serve(site) {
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
  // Waits a little for panels that are still fading in.
  async locate(what, timeout = 3000) {
    const until = Date.now() + timeout;
    for (;;) {
      const at = await this.page.evaluate(q => window.match3.locate(q), what);
      if (at.x !== undefined) return at;
      if (Date.now() > until) throw new Error('not on the screen: ' + what);
      await this.page.waitForTimeout(50);
    }
  }
  async touch(type, at) {
    await this.cdp.send('Input.dispatchTouchEvent',
                        {type, touchPoints: type === 'touchEnd' ? [] : [{x: at.x, y: at.y}]});
  }
  // The colour on the screen at a CSS pixel, as [r, g, b]: a one-pixel screenshot, decoded (with
  // one pixel, every PNG row filter leaves the bytes as they are).
  async pixel(at) {
    const png = await this.page.screenshot(
        {clip: {x: Math.round(at.x), y: Math.round(at.y), width: 1, height: 1}, scale: 'css'});
    const chunks = [];
    for (let i = 8; i < png.length;) {
      const length = png.readUInt32BE(i);
      if (png.toString('latin1', i + 4, i + 8) === 'IDAT') chunks.push(png.subarray(i + 8, i + 8 + length));
      i += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(chunks));
    return [raw[1], raw[2], raw[3]];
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

module.exports = {phone, launch, serve, Phone, openPhone, started, cellsOf, findMove, ready};
