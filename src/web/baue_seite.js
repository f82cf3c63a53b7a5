// Puts the page together in the output folder: index.html with its scripts, style and the
// check module (for a web server), and velaskanter.html, the same page as one file with
// everything inside (also when opened from disk).
// Usage: node baue_seite.js KERN_VERZEICHNIS AUSGABE VERSION
"use strict";
const fs = require("fs");
const path = require("path");
const crypto = require("crypto");

const [kernVerzeichnis, ausgabe, version] = process.argv.slice(2);
const quelle = __dirname;
const lies = (datei) => fs.readFileSync(path.join(quelle, datei), "utf8");
const schreibe = (datei, inhalt) => fs.writeFileSync(path.join(ausgabe, datei), inhalt);
fs.mkdirSync(ausgabe, { recursive: true });

const kernJs = fs.readFileSync(path.join(kernVerzeichnis, "velaskanter-kern.js"), "utf8");
const wasm = fs.readFileSync(path.join(kernVerzeichnis, "velaskanter-kern.wasm"));
const workerJs = [kernJs, lies("pruefer.js"), lies("worker.js")].join("\n");
const seiteJs = [lies("namen.js"), lies("ablage.js"), lies("seite.js")].join("\n");
const stil = lies("seite.css");
const html = lies("index.html").replace("%VERSION%", version);

const GEMEINSAM = "default-src 'none'; connect-src 'none'; form-action 'none'; base-uri 'none'";

// For a web server: the files beside the page.
schreibe("velaskanter-kern.js", kernJs);
schreibe("velaskanter-kern.wasm", wasm);
schreibe("pruefer.js", lies("pruefer.js"));
schreibe("velaskanter-worker.js", workerJs);
schreibe("velaskanter-lader.js", lies("lader.js"));
schreibe("seite.js", seiteJs);
schreibe("seite.css", stil);
schreibe("index.html", html
  .replace("%CSP%", `${GEMEINSAM}; script-src 'self' 'wasm-unsafe-eval'; ` +
                    "worker-src 'self' blob:; style-src 'self'; img-src 'self' data:")
  .replace("%STIL%", '<link rel="stylesheet" href="seite.css">')
  .replace("%SKRIPTE%", '<script src="seite.js"></script>'));

// One file: the inline script and style are allowed by their hashes; the worker's code and the
// WebAssembly are data inside the page.
const hash = (text) => "'sha256-" + crypto.createHash("sha256").update(text).digest("base64") + "'";
for (const [name, text] of [["seite.js", seiteJs], ["Worker", workerJs], ["Stil", stil]]) {
  if (/<\/(script|style)/i.test(text)) throw new Error(`${name} enthält ein schließendes Tag`);
}
schreibe("velaskanter.html", html
  .replace("%CSP%", `${GEMEINSAM}; script-src ${hash(seiteJs)} 'wasm-unsafe-eval'; ` +
                    `worker-src blob:; style-src ${hash(stil)}; img-src data:`)
  .replace("%STIL%", () => `<style>${stil}</style>`)
  .replace("%SKRIPTE%", () =>
    `<script type="text/plain" id="vk-worker-code">${workerJs}</script>\n` +
    `<script type="text/plain" id="vk-wasm">${wasm.toString("base64")}</script>\n` +
    `<script>${seiteJs}</script>`));
