// A static file server for the web build: `node serve.mjs DIR [PORT] [HOST]`. Prints the
// addresses it answers on. Plain files only, gzipped for browsers that take it, with the types
// browsers insist on for WebAssembly and the manifest.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {networkInterfaces} from 'node:os';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const root = resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
const host = process.argv[4] || '0.0.0.0';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

const server = createServer(async (request, response) => {
  try {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    if ((await stat(file).catch(() => null))?.isDirectory()) file = join(file, 'index.html');
    let body = await readFile(file);
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = gzipSync(body, {level: 9});
      headers['Content-Encoding'] = 'gzip';
    }
    response.writeHead(200, headers);
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});

server.listen(port, host, () => {
  const {port: bound} = server.address();
  const addresses = ['localhost'];
  if (host === '0.0.0.0' || host === '::') {
    for (const list of Object.values(networkInterfaces())) {
      for (const a of list || []) if (a.family === 'IPv4' && !a.internal) addresses.push(a.address);
    }
  } else if (host !== 'localhost' && host !== '127.0.0.1') {
    addresses.splice(0, 1, host);
  }
  for (const a of addresses) console.log(`http://${a}:${bound}/`);
  console.log('(installing, offline play and lasting storage need localhost or HTTPS)');
});
