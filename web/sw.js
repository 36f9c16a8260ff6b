// The page's offline worker. It keeps every file of one build in a cache named
// after the build's version key, serves them from there, and hands over to the
// next build only once that one is wholly cached: a new build installs beside
// the old one, then takes over and deletes every older cache, so a page never
// mixes the files of two builds. web/finish-page writes the key and the list.
'use strict';

const kVersion = '@VERSION@';
const kCache = 'twinpost-' + kVersion;
const kFiles = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Past the browser's HTTP cache, so the files are this build's own.
    await cache.addAll(kFiles.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('twinpost-') && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    // The page with any options in its query is the one page.
    const cached = request.mode === 'navigate'
      ? await cache.match('./', { ignoreSearch: true })
      : await cache.match(request, { ignoreSearch: true });
    return cached || fetch(request);
  })());
});

// The page asks which build it runs (its stats and the tests).
self.addEventListener('message', (event) => {
  if (event.data === 'version') event.source.postMessage({ version: kVersion });
});
