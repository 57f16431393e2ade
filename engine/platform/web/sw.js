// The site's service worker: the game starts and plays without a network after one visit.
// Each build's files go into a cache of that build's own, filled whole when the worker installs
// (revalidated against the browser's copies, so a first visit does not fetch them twice). A new
// build's worker takes over once no page of the old one is open, and drops the old cache: a
// page never mixes two builds' files. The player's profile is not here: it lives in IndexedDB.
'use strict';
const VERSION = '/*VERSION*/';
const FILES = /*FILES*/[];
const CACHE = 'gloamdeck-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys
      .filter((key) => key.startsWith('gloamdeck-') && key !== CACHE)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    // The page under any query (?lang=zh) is the one page.
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((cached) => cached || fetch(request)));
});
