// A static file server on 127.0.0.1 for the browser tests: the web build at "/", and the test
// scripts at "/replay/". Nothing outside those two folders is served.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain', '.json': 'application/json',
};

function resolveInside(root, urlPath) {
  const file = path.resolve(root, '.' + urlPath);
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

// Resolves to { url, close() } once listening on a free port.
function serve(webRoot, scriptRoot) {
  const roots = [['/replay/', path.resolve(scriptRoot)], ['/', path.resolve(webRoot)]];
  const server = http.createServer((request, response) => {
    let urlPath;
    try {
      urlPath = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (urlPath.endsWith('/')) urlPath += 'index.html';
    const [prefix, root] = roots.find(([p]) => urlPath.startsWith(p));
    const file = resolveInside(root, urlPath.slice(prefix.length - 1));
    fs.readFile(file || '', (error, body) => {
      if (error || !file) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections();
        }),
      });
    });
  });
}

module.exports = { serve };
