// Offline play: the site is kept in a cache at install; the network is asked first (so a new
// version is picked up), and the cache answers when there is no network.
'use strict';

const CACHE = 'match3-site-2';
const SITE = ['./', 'index.html', 'page.js', 'game.js', 'game.wasm', 'limiter.wasm',
              'limiter-worklet.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(SITE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
                      .then(keys => Promise.all(keys.filter(k => k !== CACHE).map(k => caches.delete(k))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request)
                        .then(response => {
                          if (response.ok) {
                            const copy = response.clone();
                            caches.open(CACHE).then(cache => cache.put(request, copy));
                          }
                          return response;
                        })
                        .catch(() => caches.match(request, {ignoreSearch: true})));
});
