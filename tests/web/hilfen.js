// Shared pieces of the browser tests: a static server on the loopback address, Chromium from
// the system, the native command line for the expected bytes, and the tab's peak memory.
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");
const { chromium } = require("playwright-core");

const WURZEL = path.resolve(__dirname, "../..");

const ARTEN = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".png": "image/png",
};

// Serves the folder on 127.0.0.1 at a free port; resolves to {url, schliesse}.
function Server(ordner) {
  const server = http.createServer((anfrage, antwort) => {
    const name = decodeURIComponent(new URL(anfrage.url, "http://x").pathname).replace(/^\/+/, "");
    const datei = path.join(ordner, name || "index.html");
    if (!datei.startsWith(ordner) || !fs.existsSync(datei) || !fs.statSync(datei).isFile()) {
      antwort.writeHead(404).end();
      return;
    }
    antwort.writeHead(200, { "Content-Type": ARTEN[path.extname(datei)] || "application/octet-stream" });
    fs.createReadStream(datei).pipe(antwort);
  });
  return new Promise((fertig) => server.listen(0, "127.0.0.1", () => fertig({
    url: `http://127.0.0.1:${server.address().port}/`,
    schliesse: () => new Promise((f) => server.close(f)),
  })));
}

// Chromium of the system, headless, with nothing running in the background.
function Browser() {
  return chromium.launch({
    executablePath: process.env.VK_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--disable-dev-shm-usage"],
  });
}

// Runs the native command line in a copy of the folder (or in the folder itself when kopieren
// is false) with the arguments; returns {stdout, stderr, status, datei, bericht} where datei is
// the saved protocol (--protokoll protokoll.txt is added) and bericht the report (--bericht).
function Nativ(cli, ordner, argumente, kopieren = true) {
  const arbeit = kopieren ? fs.mkdtempSync(path.join(os.tmpdir(), "vk-nativ-")) : ordner;
  if (kopieren) fs.cpSync(ordner, arbeit, { recursive: true });
  const protokoll = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "vk-prot-")), "protokoll.txt");
  const bericht = path.join(path.dirname(protokoll), "bericht.json");
  const lauf = spawnSync(cli, [...argumente, "--protokoll", protokoll, "--bericht", bericht],
                         { cwd: arbeit, maxBuffer: 1 << 30 });
  const ergebnis = { stdout: lauf.stdout.toString("utf8"), stderr: lauf.stderr.toString("utf8"),
                     status: lauf.status,
                     datei: fs.existsSync(protokoll) ? fs.readFileSync(protokoll) : null,
                     bericht: fs.existsSync(bericht) ? fs.readFileSync(bericht, "utf8") : null };
  if (kopieren) fs.rmSync(arbeit, { recursive: true, force: true });
  fs.rmSync(path.dirname(protokoll), { recursive: true, force: true });
  return ergebnis;
}

// The parent of a process, or 0.
function Elternteil(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
    return Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
  } catch (e) {
    return 0;
  }
}

// Drops the folder on the page through the browser's own drag and drop (the way a file manager
// drops one, by its path) onto the drop hint, and waits until the page's account of what it
// recognised is shown.
async function LegeOrdnerAb(seite, ordner, frist) {
  const cdp = await seite.context().newCDPSession(seite);
  const hinweis = await seite.locator("#Ablage").boundingBox();
  const daten = { items: [], files: [ordner], dragOperationsMask: 1 };
  for (const type of ["dragEnter", "dragOver", "drop"]) {
    await cdp.send("Input.dispatchDragEvent", { type, data: daten,
      x: hinweis.x + hinweis.width / 2, y: hinweis.y + hinweis.height / 2 });
  }
  await seite.waitForFunction(() => /Prüfen/.test(
    document.querySelector("#AblieferungsBericht").textContent), null,
                              { timeout: frist, polling: 200 });
}

// Passes the /proc entry of each renderer process of the browsers this process started (the
// page and its workers live there) to lies, and gives the values it returns; a process that
// ends in between is left out.
function JederRenderer(lies) {
  const werte = [];
  for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const befehl = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (!befehl.includes("--type=renderer")) continue;
      let vorfahr = Number(pid);
      while (vorfahr > 1 && vorfahr !== process.pid) vorfahr = Elternteil(vorfahr);
      if (vorfahr !== process.pid) continue;
      werte.push(lies(`/proc/${pid}`));
    } catch (e) {
      // The process ended in between.
    }
  }
  return werte;
}

// Peak resident memory (bytes) of those renderer processes.
function RendererSpitze() {
  return Math.max(0, ...JederRenderer((ort) => {
    const treffer = fs.readFileSync(`${ort}/status`, "utf8").match(/VmHWM:\s+(\d+) kB/);
    return treffer ? Number(treffer[1]) * 1024 : 0;
  }));
}

// Private memory (bytes) of those renderer processes now: what they do not share with other
// processes or hold as mapped files (the program's code), as the browser's task manager counts a
// tab's memory.
function RendererPrivat() {
  return JederRenderer((ort) => {
    const werte = fs.readFileSync(`${ort}/smaps_rollup`, "utf8");
    let summe = 0;
    for (const feld of ["Private_Clean", "Private_Dirty", "Swap"]) {
      const treffer = werte.match(new RegExp(`^${feld}:\\s+(\\d+) kB`, "m"));
      if (treffer) summe += Number(treffer[1]) * 1024;
    }
    return summe;
  }).reduce((a, b) => a + b, 0);
}

// A report (JSON text) without what differs between the command line and the page by nature:
// the program, the time, absolute paths and where the term lists lie.
function Vergleichbar(text) {
  const b = JSON.parse(text);
  delete b.programm;
  delete b.geprueft_am;
  delete b.zahlen.dauer_sekunden;
  delete b.anfrage.begriffslisten_verzeichnis;
  for (const e of b.anfrage.eingaben) delete e.absolut;
  return JSON.stringify(b, null, 1);
}

module.exports = { WURZEL, Server, Browser, Nativ, LegeOrdnerAb, RendererSpitze, RendererPrivat,
                   Vergleichbar };
